#pragma once
// The finish screen's picture of the level: what a camera sees, drawn once into an offscreen
// target, read back and kept as a plain texture that a UI image can show (UIImage::SetTexture).
//
// Ownership: the texture belongs to Screenshot, not to the image that shows it. `t2d` holds
// the last snapshot; the next capture releases it before keeping the new one, and Release()
// frees it when nobody shows it any more (the finish screen calls it as it goes), so at most one
// snapshot is alive at any time, however many levels are finished.
//
// Headless runs have no renderer: a capture then gives an empty picture (nothing is logged),
// and callers go on without one.

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "game/core/GameContext.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace game {

// A picture that covers a whole texture, its pivot at the lower-left corner.
struct ScreenshotSprite {
  engine::TextureId texture;
  engine::Rect rect;          // pixels of the texture covered: all of it
  engine::Vec2 pivot{0, 0};   // 0..1 of rect, (0, 0) = lower-left

  bool Empty() const { return !texture.IsValid(); }
};

class Screenshot {
 public:
  // The last snapshot; the null id when there is none. Kept in the game's context: it goes with
  // the engine, as the renderer that holds the texture does.
  static inline ContextValue<struct LastSnapshot, engine::TextureId> t2d;

  // What `camera` sees now, `size` (width, height) in pixels, truncated to whole pixels. The
  // camera need not be active or enabled. Empty without a camera, with a size under one pixel,
  // or in a run that cannot render.
  static ScreenshotSprite CameraCapture(engine::Camera* camera, engine::Vec2 size);

  // Frees the last snapshot. Harmless when there is none, and when the renderer that made it
  // has gone (its textures went with it).
  static void Release();

 private:
  // The renderer `t2d` belongs to.
  static inline ContextValue<struct SnapshotOwner, engine::Renderer*> owner_;
};

}  // namespace game
