#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A straight part shorter than this (metres) is no straight part: the capsule is a circle.
constexpr float kMinStraight = 1e-4f;
}  // namespace

void CapsuleCollider2D::SetSize(Vec2 size) {
  size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const {
  // Lengths are worked out at the scaled size; positions go through the full map.
  const float sx = std::hypot(toBody.a, toBody.b);
  const float sy = std::hypot(toBody.c, toBody.d);
  const float w = size_.x * sx;
  const float h = size_.y * sy;
  if (w <= 0 || h <= 0) return;
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float radius = (vertical ? w : h) * 0.5f;
  const float straight = (vertical ? h : w) * 0.5f - radius;  // half the length of the straight part
  const Vec2 o = offset();

  if (straight <= kMinStraight) {
    ShapePiece2D circle;
    circle.kind = ShapePiece2D::Kind::Circle;
    circle.center = toBody.Apply(o);
    circle.radius = radius;
    out.push_back(std::move(circle));
    return;
  }

  // Half extents of the straight part in local (unscaled) units.
  const Vec2 along = vertical ? Vec2{0, straight / sy} : Vec2{straight / sx, 0};
  const Vec2 half = vertical ? Vec2{radius / sx, along.y} : Vec2{along.x, radius / sy};
  AddPolygon(toBody, {{o.x - half.x, o.y - half.y}, {o.x + half.x, o.y - half.y}, {o.x + half.x, o.y + half.y}, {o.x - half.x, o.y + half.y}}, out);
  for (const Vec2 end : {o - along, o + along}) {
    ShapePiece2D cap;
    cap.kind = ShapePiece2D::Kind::Circle;
    cap.center = toBody.Apply(end);
    cap.radius = radius;
    out.push_back(std::move(cap));
  }
}

}  // namespace engine
