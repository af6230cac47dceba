#pragma once
// The finish screen group: FinishPanel and its confetti. RegisterFinishScreens makes the
// layout's component types known ("FinishPanel", "RibbonConfetti"); level play opens the
// finish screen through GameLevelScreens.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFinishScreens(engine::ComponentRegistry& registry);

}  // namespace game
