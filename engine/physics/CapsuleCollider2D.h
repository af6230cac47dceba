#pragma once
// A capsule of `size` (width × height) around the offset: along y (Vertical) or x (Horizontal),
// two half circles joined by a rectangle. When the length along the direction is not larger
// than the width across it, the capsule is a circle of that width (1.9 × 1.9 is a circle of
// diameter 1.9).

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);  // metres before scale, >= 0
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

  void BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
