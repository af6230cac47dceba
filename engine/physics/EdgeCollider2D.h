#pragma once
// An open chain of line segments through `points` (object's local space, shifted by the
// offset). Both sides collide; segments have no thickness, so an edge collider never contains
// a point and adds no mass to a body. Points closer together than half a centimetre merge.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  void BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
