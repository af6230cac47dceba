#pragma once
// What a world renderer is given to draw itself for one camera: the renderer, the map from world
// units to the pixels of the surface being drawn, and the camera's scale and turn.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;
class Renderer;

struct RenderContext {
  Renderer& renderer;
  const Camera& camera;
  Affine2 worldToCanvas;    // world x-y → canvas pixels (top-left origin, y down)
  float pixelsPerUnit = 1;  // canvas pixels per world unit
  float rotation = 0;       // the camera's world z rotation, degrees: world angles minus this
  Vec2 canvasSize;          // pixels of the surface
  Rect view;                // the world box the camera shows (lower-left origin)

  Vec2 ToCanvas(Vec2 world) const { return worldToCanvas.Apply(world); }
};

}  // namespace engine
