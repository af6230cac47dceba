#pragma once
// Clips everything below this object to its rectangle, for drawing and for pointers alike: a
// scroll view's viewport. The clip is the rectangle's axis-aligned screen box; masks nest by
// intersection.

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"

namespace engine {

class RectMask2D : public Component, public ICloneable {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(); }
};

}  // namespace engine
