/*
 * Connects the finish screen to the rest of the game: registration lets layouts create its
 * components, and the hook lets level play open the panel without depending on it.
 */
#include "game/screens/finish/FinishScreens.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/level/LevelHooks.h"
#include "game/screens/finish/FinishPanel.h"
#include "game/screens/finish/RibbonConfetti.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void RegisterFinishScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<FinishPanel>(registry);
  registry.Register<RibbonConfetti>("RibbonConfetti", &RibbonConfetti::ReadFields);
}

void FinishScreens::InstallLevelHooks() {
  // The panel stack is looked up when the hook is called, not when it is installed, so installing
  // may come before UIRoot exists.
  LevelHooks::OpenFinishPanel = [] {
    if (!UIRoot::Inst) {
      engine::Log::Error("FinishScreens: no panel stack to open the finish screen on");
      return;
    }
    UIRoot::Inst->Add<FinishPanel>();
  };
}

void FinishScreens::ResetHooks() { LevelHooks::OpenFinishPanel = nullptr; }

}  // namespace game
