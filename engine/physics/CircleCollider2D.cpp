/*
 * Turns a radius and offset into one circle piece, rebuilding the fixtures when the radius really
 * changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius = std::max(0.0f, radius);
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const {
  // The lengths of the two columns are the scales: 2 by 3 turns radius 0.5 into 1.5.
  const float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
  ShapePiece2D piece;
  piece.kind = ShapePiece2D::Kind::Circle;
  piece.center = toBody.Apply(offset());
  piece.radius = radius_ * scale;
  out.push_back(std::move(piece));
}

}  // namespace engine
