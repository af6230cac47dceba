#pragma once
// One pointer that is down, or was released this frame, as the frame's input state reports it.
// The mouse counts as a touch while its primary button is held (finger id 0); real touches have
// ids from 1, the lowest free one when the finger lands.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
  Began,       // landed this frame
  Moved,       // moved this frame
  Stationary,  // held without moving this frame
  Ended,       // lifted this frame; gone next frame
  Canceled,    // released by the system (focus lost); gone next frame
};

struct Touch {
  int fingerId = 0;
  bool isMouse = false;
  Vec2 position;        // window pixels, origin top-left, y down
  Vec2 canvasPosition;  // drawable pixels (what the renderer and the UI work in)
  Vec2 deltaPosition;   // window pixels moved this frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
