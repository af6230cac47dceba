/*
 * Turns a sprite path or a handed-in texture into a texture and size for one renderer. The setters
 * only record the choice and drop the cached answer; the lookup waits for the next Texture or
 * ImageSize call, which goes through Resolve. Asking with a different renderer looks it up again.
 */
#include "engine/scene/SpriteSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/RenderSystem.h"

namespace engine {

void SpriteSource::SetPath(std::string path) {
  // SetTexture empties path_, so the second test is what lets SetPath("") remove a handed-in
  // texture.
  if (path == path_ && !explicit_.IsValid()) return;
  path_ = std::move(path);
  explicit_ = {};
  resolvedFor_ = nullptr;
}

void SpriteSource::SetTexture(TextureId texture) {
  path_.clear();
  explicit_ = texture;
  resolvedFor_ = nullptr;
}

void SpriteSource::Resolve(Renderer& renderer) {
  if (resolvedFor_ == &renderer) return;
  // Marked before the lookup, so a missing sprite is logged once and not searched for again on
  // every call.
  resolvedFor_ = &renderer;
  texture_ = {};
  size_ = {};
  if (explicit_.IsValid()) {
    texture_ = explicit_;
  } else if (!path_.empty()) {
    const auto file = Resources::Get().Find(path_, ResourceKind::Sprite);
    if (!file) {
      Log::Error("no sprite \"" + path_ + "\" (.svg or .png) in " + Resources::Get().contentDir().string());
      return;
    }
    texture_ = renderer.LoadTexture(file->string());
  }
  size_ = renderer.TextureSize(texture_);
}

TextureId SpriteSource::Texture(Renderer& renderer) {
  Resolve(renderer);
  // A handed-in texture may have been released since: its size then reads as zero.
  if (explicit_.IsValid() && renderer.TextureSize(explicit_) == Vec2{}) return {};
  return texture_;
}

Vec2 SpriteSource::ImageSize(Renderer& renderer) {
  Resolve(renderer);
  return size_;
}

Vec2 SpriteSource::ImageSize() {
  if (!Engine::HasCurrent()) return {};
  auto* system = Engine::Current().FindSubsystem<RenderSystem>();
  return system && system->renderer() ? ImageSize(*system->renderer()) : Vec2{};
}

}  // namespace engine
