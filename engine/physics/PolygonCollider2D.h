#pragma once
// A polygon outline in the object's local space (shifted by the offset), convex or concave, in
// either winding. Concave outlines are split into convex pieces of at most 8 vertices. The
// outline must not cross itself; one that does is reported and kept as far as it can be.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  // The convex pieces of the outline in local space, counter-clockwise.
  const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

  void BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const override;

 private:
  enum class Outline { Fine, TooFewPoints, NoArea, Crossing };

  std::vector<Vec2> points_;
  std::vector<std::vector<Vec2>> pieces_;
  Outline outline_ = Outline::TooFewPoints;
  // Reported once, when the collider is first built (the reader sets points before the
  // component has an object to name).
  mutable bool reported_ = false;
};

}  // namespace engine
