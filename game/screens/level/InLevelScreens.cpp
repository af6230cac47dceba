#include "game/screens/level/InLevelScreens.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/core/SceneControl.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/level/DeathPanel.h"
#include "game/screens/level/GamePanel.h"
#include "game/screens/level/InfoPanel.h"
#include "game/screens/level/SkipPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace game {

// DeathPanel is registered like the others although no hook below opens it: its caller adds it
// directly, because it must also pass a callback.
void RegisterInLevelScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<GamePanel>(registry);
  RegisterPanel<InfoPanel>(registry);
  RegisterPanel<SkipPanel>(registry);
  RegisterPanel<DeathPanel>(registry);
}

void InLevelScreens::SkipLevel() {
  WorldModel* world = DataContral::CurrentWorld();
  // Only a main level advances; a skip from a king or daily level leaves main progress alone. It
  // comes before the load below, which is to bring up the level moved on to.
  if (world && world->levelType == LevelType::Main) world->AddLevel();
  if (UIRoot::Inst) {
    UIRoot::Inst->Close<GamePanel>(true);
    UIRoot::Inst->Close<SkipPanel>(true);
  }
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::Main, nullptr);
}

}  // namespace game
