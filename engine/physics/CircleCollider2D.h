#pragma once
// A circle of `radius` around the offset. Under a non-uniform scale the larger of the two
// scales applies.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);  // metres before scale, >= 0

  void BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
