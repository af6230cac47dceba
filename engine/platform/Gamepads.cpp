#include "engine/platform/Gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum class Role { None, Finger, Back };

Role RoleOf(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_Y: return Role::Finger;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return Role::Back;
    default: return Role::None;
  }
}

InputEvent KeyEvent(InputEventType type, Key key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

}  // namespace

Gamepads::~Gamepads() {
  for (void* pad : open_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Platform: no gamepads: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  return true;
}

bool Gamepads::Translate(const void* sdlEvent, std::vector<InputEvent>& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is the device index here; the pad's events then carry its instance id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        const bool known = std::any_of(open_.begin(), open_.end(), [&](void* p) {
          return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(p))) == id;
        });
        if (known) {
          SDL_GameControllerClose(pad);  // opening again only took another reference
        } else {
          open_.push_back(pad);
          const char* name = SDL_GameControllerName(pad);
          Log::Info(std::string("Platform: gamepad ") + (name ? name : "(unnamed)") + " plugged in");
        }
      } else {
        Log::Warning(std::string("Platform: a gamepad cannot be opened: ") + SDL_GetError());
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: Unplug(e.cdevice.which, out); return true;
    case SDL_CONTROLLERBUTTONDOWN: Press(e.cbutton.which, e.cbutton.button, out); return true;
    case SDL_CONTROLLERBUTTONUP: Release(e.cbutton.which, e.cbutton.button, out); return true;
    default: return false;
  }
}

void Gamepads::Press(int32_t pad, int button, std::vector<InputEvent>& out) {
  const Role role = RoleOf(button);
  if (role == Role::None) return;
  std::vector<HeldButton>& held = role == Role::Finger ? finger_ : back_;
  const auto same = [&](const HeldButton& h) { return h.pad == pad && h.button == button; };
  if (std::any_of(held.begin(), held.end(), same)) return;
  held.push_back({pad, button});
  // One key for all the buttons of a role: it goes down with the first, up with the last.
  if (held.size() == 1)
    out.push_back(KeyEvent(InputEventType::KeyDown, role == Role::Finger ? Key::GamepadPress : Key::Escape));
}

void Gamepads::Release(int32_t pad, int button, std::vector<InputEvent>& out) {
  const Role role = RoleOf(button);
  if (role == Role::None) return;
  std::vector<HeldButton>& held = role == Role::Finger ? finger_ : back_;
  const auto same = [&](const HeldButton& h) { return h.pad == pad && h.button == button; };
  const auto before = held.size();
  held.erase(std::remove_if(held.begin(), held.end(), same), held.end());
  if (before > 0 && held.empty())
    out.push_back(KeyEvent(InputEventType::KeyUp, role == Role::Finger ? Key::GamepadPress : Key::Escape));
}

void Gamepads::Unplug(int32_t pad, std::vector<InputEvent>& out) {
  // A pad pulled out with a button held lets go of it.
  for (std::vector<HeldButton>* held : {&finger_, &back_}) {
    const std::vector<HeldButton> copy = *held;
    for (const HeldButton& h : copy)
      if (h.pad == pad) Release(h.pad, h.button, out);
  }
  const auto it = std::find_if(open_.begin(), open_.end(), [&](void* p) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(p))) == pad;
  });
  if (it == open_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(*it));
  open_.erase(it);
  Log::Info("Platform: gamepad unplugged");
}

}  // namespace engine
