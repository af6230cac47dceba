#include "game/screens/finish/Screenshot.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderSystem.h"

namespace game {
namespace {

// The current engine's render system, without creating one.
engine::RenderSystem* System() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().FindSubsystem<engine::RenderSystem>() : nullptr;
}

}  // namespace

ScreenshotSprite Screenshot::CameraCapture(engine::Camera* camera, engine::Vec2 size) {
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  if (!camera) {
    engine::Log::Warning("Screenshot.CameraCapture: no camera to take the picture with");
    return {};
  }
  if (width <= 0 || height <= 0) {
    engine::Log::Error("Screenshot.CameraCapture: a picture needs a width and a height of at least one pixel, got " +
                       std::to_string(size.x) + " x " + std::to_string(size.y));
    return {};
  }
  engine::RenderSystem* system = System();
  if (!system || !system->canDraw()) return {};  // headless: no picture, and no complaint
  engine::Renderer& renderer = *system->renderer();

  // The old snapshot goes first: nobody shows it once a new one is asked for.
  Release();
  // The camera draws into a temporary target that is read back and freed at once; the copy in
  // a plain texture is what stays, so no render target outlives the capture.
  const engine::Image pixels = camera->RenderToImage(width, height);
  if (pixels.Empty()) return {};
  const engine::TextureId texture = renderer.CreateTexture(pixels);
  if (!texture.IsValid()) {
    engine::Log::Error("Screenshot.CameraCapture: the renderer could not make a texture of the picture");
    return {};
  }
  t2d = texture;
  owner_ = &renderer;
  return {.texture = texture, .rect = {0, 0, static_cast<float>(width), static_cast<float>(height)}, .pivot = {0, 0}};
}

void Screenshot::Release() {
  if (t2d->IsValid() && owner_) {
    const engine::RenderSystem* system = System();
    if (system && system->renderer() == owner_) owner_->ReleaseTexture(t2d);
  }
  t2d = engine::TextureId{};
  owner_ = nullptr;
}

}  // namespace game
