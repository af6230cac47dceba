#include "engine/ui/CanvasScaler.h"

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
  float scale = def_.scaleFactor;
  if (def_.mode == CanvasScaleMode::ScaleWithScreenSize && def_.referenceResolution.x > 0 &&
      def_.referenceResolution.y > 0) {
    const float a = screen.x / def_.referenceResolution.x;
    const float b = screen.y / def_.referenceResolution.y;
    scale = a + (b - a) * def_.matchWidthOrHeight;
  }
  // A collapsed window would make the canvas infinitely large; keep a sane floor.
  return scale > 1e-4f ? scale : 1e-4f;
}

}  // namespace engine
