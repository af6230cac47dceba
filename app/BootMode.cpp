#include "app/BootMode.h"

#include "engine/core/Engine.h"
#include "game/scenes/S0.h"

namespace app {

bool BootMode::AfterFrame(RunContext& run) {
  if (homeReached_ && !run.panelPending) return true;
  homeReached_ = run.engine.scenes().activeSceneName() == "ReadyScene" ||
                 game::S0::stage == game::S0::Stage::ConsentPending;
  return false;
}

}  // namespace app
