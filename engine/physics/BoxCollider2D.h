#pragma once
// A rectangle of `size` centred on the offset, turned with the object.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);  // metres before scale, >= 0

  void BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
