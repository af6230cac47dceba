#pragma once
// Registers the level components under their content names.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace game
