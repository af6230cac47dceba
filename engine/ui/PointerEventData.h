#pragma once
// What a pointer handler is told: which pointer, where it is and was pressed, what it pressed
// and drags, and what lies under it. Positions are screen pixels (origin top-left, y down).

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;  // 0 = mouse, 1.. = touches
  bool isTouch = false;
  Vec2 position;
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;
  Vec2 scrollDelta;    // wheel steps, +y away from the player

  // What the events are about; weak, as handlers may destroy what they are given.
  Ref<GameObject> pointerEnter;     // the object under the pointer (the hit graphic's object)
  Ref<GameObject> pointerPress;     // the handler that took the press (down or click)
  Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
  Ref<GameObject> pointerDrag;      // the drag handler found at the press
  Ref<GameObject> lastPress;        // the press handler of the previous press (double clicks)
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // Objects the pointer is inside of, the hit object first and its ancestors after it.
  std::vector<Ref<GameObject>> hovered;

  bool eligibleForClick = false;  // cleared once a drag starts
  bool dragging = false;
  // A drag starts only after the pointer moved this far; handlers of a potential drag may
  // turn this off to drag at once (sliders).
  bool useDragThreshold = true;
  int clickCount = 0;      // 2 for a double click
  double clickTime = 0;    // real seconds of the last click
  bool pressed = false;    // the pointer is down
};

}  // namespace engine
