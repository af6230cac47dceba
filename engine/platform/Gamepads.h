#pragma once
// Game controllers through SDL's game-controller interface, so every pad SDL has a mapping for
// reports the same buttons. Pads are opened when they are plugged in, before the game starts or
// during it, and closed when they go. The buttons become key events (see Key::GamepadPress):
// A, X and Y press like the finger, B and Back are Escape.

#include <cstdint>
#include <vector>

#include "engine/platform/InputEvent.h"

namespace engine {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game-controller subsystem; the pads already plugged in arrive as plug-in
  // events. False (and a log line) when it cannot start: the game runs without pads.
  bool Start();

  // Translates one SDL event (an SDL_Event*). False when it is not a controller's.
  bool Translate(const void* sdlEvent, std::vector<InputEvent>& out);
  // The window lost focus: the input state lets go of every key, and the pads' releases while
  // the window is away never arrive, so forget what is held.
  void ForgetHeld() {
    finger_.clear();
    back_.clear();
  }

 private:
  struct HeldButton {
    int32_t pad;  // SDL's instance id of the pad
    int button;
  };
  void Press(int32_t pad, int button, std::vector<InputEvent>& out);
  void Release(int32_t pad, int button, std::vector<InputEvent>& out);
  void Unplug(int32_t pad, std::vector<InputEvent>& out);

  bool started_ = false;
  std::vector<void*> open_;         // SDL_GameController*
  std::vector<HeldButton> finger_;  // buttons now held that press like the finger
  std::vector<HeldButton> back_;    // buttons now held that are Escape
};

}  // namespace engine
