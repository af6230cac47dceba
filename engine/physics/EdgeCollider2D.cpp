#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const {
  // Box2D's chain shape is one-sided; separate two-sided segments collide from both sides.
  // Points closer than the physics' slop (Box2D refuses such segments) merge into one.
  constexpr float kMergeDistance = 0.0051f;
  const Vec2 o = offset();
  if (points_.empty()) return;
  Vec2 from = toBody.Apply(points_[0] + o);
  for (size_t i = 1; i < points_.size(); ++i) {
    const Vec2 to = toBody.Apply(points_[i] + o);
    if ((to - from).Length() <= kMergeDistance) continue;
    ShapePiece2D segment;
    segment.kind = ShapePiece2D::Kind::Segment;
    segment.points = {from, to};
    out.push_back(std::move(segment));
    from = to;
  }
}

}  // namespace engine
