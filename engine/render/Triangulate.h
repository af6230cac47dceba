#pragma once
// Ear-clipping triangulation of simple polygons, convex or concave, in either winding. Map
// geometry is static: triangulate once and draw the result as a mesh every frame.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Appends index triples into `polygon` to `indices`. Repeated and collinear points are skipped.
// Returns false, appending nothing, when the polygon has no area. A self-intersecting outline
// still yields triangles covering most of it, and false.
bool Triangulate(std::span<const Vec2> polygon, std::vector<int>& indices);

}  // namespace engine
