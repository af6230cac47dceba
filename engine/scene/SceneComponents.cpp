/*
 * Binds the camera and the three renderer types to the names used in content, each with the
 * ReadFields function that reads its fields; another component type needs its own Register call
 * here.
 */
#include "engine/scene/SceneComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PolygonRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/StripRenderer.h"

namespace engine {

void RegisterSceneComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera", Camera::ReadFields);
  registry.Register<SpriteRenderer>("SpriteRenderer", SpriteRenderer::ReadFields);
  registry.Register<StripRenderer>("StripRenderer", StripRenderer::ReadFields);
  registry.Register<PolygonRenderer>("PolygonRenderer", PolygonRenderer::ReadFields);
}

}  // namespace engine
