/*
 * Turns a size and offset into one four-cornered polygon piece, rebuilding the fixtures when the
 * size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const {
  const Vec2 h = size_ * 0.5f;
  const Vec2 o = offset();
  // Counter-clockwise from the lower left, as AddPolygon requires.
  AddPolygon(toBody, {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}}, out);
}

}  // namespace engine
