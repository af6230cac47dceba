#pragma once
// The picture a world renderer draws: a sprite by resource path ("Sprite/pan_01", found as .svg
// or .png through Resources), or a texture handed in (a camera snapshot). The texture is looked
// up once per sprite and renderer, not every frame; a missing sprite is reported once and the
// renderer draws without it.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;

class SpriteSource {
 public:
  const std::string& path() const { return path_; }
  // "" clears the sprite.
  void SetPath(std::string path);
  // Draws `texture` (owned by the caller, from `renderer`) instead of a sprite file.
  void SetTexture(TextureId texture);
  bool empty() const { return path_.empty() && !explicit_.IsValid(); }

  // The texture in `renderer`; null without a sprite, or when it is missing.
  TextureId Texture(Renderer& renderer);
  // The sprite's own size in image units (SVG user units, PNG pixels); zero when unknown.
  Vec2 ImageSize(Renderer& renderer);
  // The same through the current engine's render system; zero when it has no renderer.
  Vec2 ImageSize();

 private:
  void Resolve(Renderer& renderer);

  std::string path_;
  TextureId explicit_;
  const Renderer* resolvedFor_ = nullptr;
  TextureId texture_;
  Vec2 size_;
};

}  // namespace engine
