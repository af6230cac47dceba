#pragma once
// One UI graphic under a screen point.

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;  // the graphic's object; events bubble up from here
  Graphic* graphic = nullptr;
  int sortingOrder = 0;              // of the layer (canvas) it was drawn in
  int depth = 0;                     // draw position within its layer; higher is on top
  Vec2 screenPosition;               // screen pixels, origin top-left

  bool IsValid() const { return gameObject != nullptr; }
};

}  // namespace engine
