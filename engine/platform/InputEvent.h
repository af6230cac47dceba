#pragma once
// What the platform reports each frame, free of SDL: pointers (the mouse is pointer 0, touches
// get ids from 1 in order of contact), keys, focus, quit and window size changes.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  Scroll,         // mouse wheel
  KeyDown,
  KeyUp,
  FocusGained,
  FocusLost,
  QuitRequested,  // window closed, Ctrl+C, system shutdown
  WindowResized,
};

enum class Key {
  Unknown,
  Space,
  Escape,
  F11,
  F12,
  Enter,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Character,  // a printable key; `code` holds its character
  // A gamepad's face buttons other than B (A, X, Y), as one key: down when the first of them
  // goes down on any pad, up when the last is released. B and Back arrive as Escape.
  GamepadPress,
};

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;

  // Pointer events.
  int pointerId = 0;       // 0 = mouse; touches 1, 2, ... (the lowest free id when a finger lands)
  bool isTouch = false;
  bool pressed = false;    // PointerMove: whether the pointer is down
  bool cancelled = false;  // PointerUp sent because the window lost focus while pressed
  Vec2 position;           // window pixels, origin top-left
  Vec2 canvasPosition;     // drawable pixels (position × pixel density)

  // Scroll: wheel steps, +y away from the player, +x to the right.
  Vec2 scroll;

  // Key events.
  Key key = Key::Unknown;
  // Printable keys: the character (lower case for letters). Other keys: a code distinct per
  // key, stable for the platform.
  int32_t code = 0;
  bool repeat = false;

  // WindowResized: the new window size and drawable size, pixels.
  int width = 0, height = 0;
  int drawableWidth = 0, drawableHeight = 0;
};

}  // namespace engine
