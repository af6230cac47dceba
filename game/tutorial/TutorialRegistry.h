#pragma once
// Makes the tutorial overlay's layout types known to content: TutorialPanel, FocusMaterial
// ("color", "raycastTarget") and EventPermeate.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace game
