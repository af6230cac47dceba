#pragma once
// Makes the graphics of the canvas on the same object reachable by pointers. Canvases without
// one (or with it disabled) are drawn but never hit; nested canvases need their own.

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"

namespace engine {

class GraphicRaycaster : public Component, public ICloneable {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<GraphicRaycaster>(); }
};

}  // namespace engine
