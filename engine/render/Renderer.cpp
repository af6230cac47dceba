/*
 * Implements the abstract renderer's factory by handing creation to the SDL backend.
 */
#include "engine/render/Renderer.h"

#include "engine/render/sdl/SdlRenderer.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::Create(Platform& platform, const RendererDef& def) {
  return SdlRenderer::Create(platform, def);
}

}  // namespace engine
