#pragma once
// The finish screen group: FinishPanel and its confetti. RegisterFinishScreens makes the
// layout's component types known ("FinishPanel", "RibbonConfetti"); InstallLevelHooks lets
// level play open the finish screen.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFinishScreens(engine::ComponentRegistry& registry);

struct FinishScreens {
  // Connects LevelHooks::OpenFinishPanel to UIRoot::Inst->Add<FinishPanel>().
  static void InstallLevelHooks();
  // Disconnects it again (tests).
  static void ResetHooks();
};

}  // namespace game
