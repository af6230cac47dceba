#pragma once
// The pointer and key state of the current frame, fed from the platform's input events (or from
// events injected by tests and the scripted-input harness). Edges ("went down this frame") are
// exact even when a press and its release arrive in the same frame.
//
// Sources of a press:
//   - the mouse's primary button (mouse button 0; the platform reports no other button);
//   - touches; while SimulateMouseWithTouches is on (the default) they also drive mouse button 0
//     and the mouse position, so code written for the mouse works on a touch screen;
//   - the keys the application names as finger keys (SetFingerKeys; none by default): see the
//     primary press below.
// Positions are window pixels with the origin at the top-left and y down; the canvas positions
// next to them are drawable pixels, the pixels the renderer and the UI work in.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "engine/platform/InputEvent.h"

namespace engine {

class Input {
 public:
  // The input state of the current engine (its InputSystem).
  static Input& Current();

  // --- Feeding ------------------------------------------------------------------------------
  // Starts a frame: forgets last frame's edges and finished touches, applies `events` in order,
  // then the events injected since the previous frame.
  void NewFrame(std::span<const InputEvent> events);
  // Queues an event for the next frame, after the platform's own events.
  void Inject(const InputEvent& event);
  // Drawable pixels per window pixel, used to fill the canvas position of pointer events that
  // come without one (injected events usually do). Default 1.
  void SetPixelDensity(float density) { density_ = density > 0 ? density : 1; }
  void SetSimulateMouseWithTouches(bool simulate) { simulateMouse_ = simulate; }
  bool simulateMouseWithTouches() const { return simulateMouse_; }
  // Keys that press like the finger while held (a keyboard key, a gamepad's buttons). Kept by
  // Reset.
  void SetFingerKeys(std::vector<Key> keys) { fingerKeys_ = std::move(keys); }
  const std::vector<Key>& fingerKeys() const { return fingerKeys_; }
  // Releases every key and pointer at once without edges (a scene reset, a test's clean slate).
  void Reset();

  // --- Mouse --------------------------------------------------------------------------------
  // button 0 is the primary button; other buttons are never pressed.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseCanvasPosition() const { return mouseCanvas_; }
  // True once any mouse event arrived (a touch-only device has no hovering pointer).
  bool mousePresent() const { return mousePresent_; }
  // Wheel steps this frame: +y away from the player, +x to the right.
  Vec2 mouseScrollDelta() const { return scroll_; }

  // --- Touches ------------------------------------------------------------------------------
  // Pointers down now or released this frame; the held mouse counts as one (finger id 0).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Out-of-range indices return a released dummy.
  const Touch& GetTouch(int index) const;
  std::span<const Touch> touches() const { return touches_; }

  // --- Keys ---------------------------------------------------------------------------------
  // Printable keys are Key::Character with their (lower-case) character.
  bool GetKey(Key key, int32_t character = 0) const;
  bool GetKeyDown(Key key, int32_t character = 0) const;
  bool GetKeyUp(Key key, int32_t character = 0) const;
  bool anyKeyDown() const { return !keysDown_.empty(); }

  // --- The primary press --------------------------------------------------------------------
  // "The finger": held while the mouse button, any touch or a finger key is held. Down and Up
  // fire when the combined state changes, so a second finger or a finger key pressed during a
  // mouse press starts nothing new, and the press ends when the last of them is released.
  bool GetPrimaryPress() const { return PrimaryHeld(); }
  bool GetPrimaryPressDown() const { return primaryDown_; }
  bool GetPrimaryPressUp() const { return primaryUp_; }
  // Where the current (or last) primary press is: the pointer that started it, or the mouse
  // position for a finger key.
  Vec2 primaryPressPosition() const { return primaryPosition_; }
  Vec2 primaryPressCanvasPosition() const { return primaryCanvas_; }

  // --- This frame ---------------------------------------------------------------------------
  // Every event applied this frame, in order, canvas positions filled in.
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }
  bool hasFocus() const { return focus_; }

 private:
  static int64_t KeyId(Key key, int32_t character);
  void Apply(const InputEvent& event);
  void PointerDown(const InputEvent& e);
  void PointerMove(const InputEvent& e);
  void PointerUp(const InputEvent& e);
  void KeyDown(int64_t id);
  void KeyUp(int64_t id);
  Touch* FindTouch(int id);
  bool AnyTouchHeld() const;
  bool PrimaryHeld() const;
  bool Mouse0Held() const;
  void MoveMouse(Vec2 position, Vec2 canvas);

  float density_ = 1;
  bool simulateMouse_ = true;
  bool focus_ = true;
  std::vector<Key> fingerKeys_;

  bool physicalMouseHeld_ = false;
  bool mouseDown_ = false, mouseUp_ = false;
  bool mousePresent_ = false;
  Vec2 mousePosition_, mouseCanvas_;
  int mouseTouchId_ = -1;  // the touch that drives the simulated mouse, -1 none
  Vec2 scroll_;

  std::vector<Touch> touches_;

  std::vector<int64_t> keysHeld_, keysDown_, keysUp_;

  bool primaryDown_ = false, primaryUp_ = false;
  int primaryPointer_ = -1;  // pointer id that started the press; -1 a finger key or none
  Vec2 primaryPosition_, primaryCanvas_;

  std::vector<InputEvent> frameEvents_;
  std::vector<InputEvent> injected_;
};

}  // namespace engine
