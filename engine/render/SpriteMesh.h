#pragma once
// Turns a SpriteDraw into triangles: simple, nine-slice and filled quads, flipped, pivoted and
// rotated, with texture coordinates across the whole image. The backends draw these as meshes.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class SpriteMesh {
 public:
  // Appends the triangles of `draw` for an image of `imageSize` image units. Returns false when
  // nothing would be visible (no area, fill amount 0, transparent tint).
  static bool Build(const SpriteDraw& draw, Vec2 imageSize, std::vector<Vertex>& vertices,
                    std::vector<int>& indices);

  // The canvas pixels per image unit at which the draw shows its image (what SVG rasterisation
  // sizes are picked by).
  static float PixelsPerUnit(const SpriteDraw& draw, Vec2 imageSize);
};

}  // namespace engine
