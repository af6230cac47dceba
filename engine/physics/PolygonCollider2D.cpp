/*
 * Splits an outline into convex pieces when its points are set, and turns those pieces into shapes
 * whenever a body is built. SetPoints does the decomposition and keeps its verdict. BuildShapes
 * reads the stored pieces, shifts them by the offset and logs a bad verdict once per outline.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_settings.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  // With too few points no decomposition runs, so without this the previous outline's pieces would
  // go on colliding.
  pieces_.clear();
  reported_ = false;
  if (points_.size() < 3) {
    outline_ = Outline::TooFewPoints;
  } else if (DecomposeConvex(points_, b2_maxPolygonVertices, pieces_)) {
    outline_ = Outline::Fine;
  } else {
    outline_ = pieces_.empty() ? Outline::NoArea : Outline::Crossing;
  }
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const {
  if (!reported_ && outline_ != Outline::Fine && !points_.empty()) {
    reported_ = true;
    const std::string who = "PolygonCollider2D on '" + name() + "': ";
    switch (outline_) {
      case Outline::TooFewPoints: Log::Warning(who + "an outline needs at least 3 points"); break;
      case Outline::NoArea: Log::Warning(who + "the outline has no area"); break;
      case Outline::Crossing: Log::Warning(who + "the outline crosses itself; only part of it collides"); break;
      case Outline::Fine: break;
    }
  }
  const Vec2 o = offset();
  std::vector<Vec2> local;
  for (const auto& piece : pieces_) {
    local.clear();
    for (Vec2 p : piece) local.push_back(p + o);
    AddPolygon(toBody, local, out);
  }
}

}  // namespace engine
