#pragma once
// Registers the world-rendering components under their content names: "Camera",
// "SpriteRenderer", "StripRenderer" and "PolygonRenderer" (fields in each class's header).

namespace engine {

class ComponentRegistry;

void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace engine
