#pragma once
// Splits a simple polygon into convex pieces small enough for the physics (Box2D takes at most 8
// vertices per polygon): ear clipping into triangles, then merging neighbours back while the
// union stays convex and small (Hertel-Mehlhorn). Concave outlines become a handful of pieces;
// a convex outline of few enough vertices stays whole.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Appends to `pieces` convex polygons of 3 to `maxVertices` (>= 3) vertices, counter-clockwise,
// that together cover `polygon` (either winding; repeated and collinear points are dropped).
// Returns false when the outline has no area (nothing appended) or crosses itself (the pieces
// then cover what could be recovered).
bool DecomposeConvex(std::span<const Vec2> polygon, int maxVertices, std::vector<std::vector<Vec2>>& pieces);

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(std::span<const Vec2> polygon);

}  // namespace engine
