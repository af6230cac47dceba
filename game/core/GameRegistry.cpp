#include "game/core/GameRegistry.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/RegisterUIComponents.h"
#include "game/ads/AdsRegistry.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/core/GameScene.h"
#include "game/core/GameSupport.h"
#include "game/core/OfflineControl.h"
#include "game/core/ReadyScene.h"
#include "game/core/S0.h"
#include "game/devtools/DevToolsRegistry.h"
#include "game/level/LevelRegistry.h"
#include "game/level/LevelScreens.h"
#include "game/persistence/DataContral.h"
#include "game/screens/GameLevelScreens.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/SystemScreens.h"
#include "game/screens/features/FeatureScreens.h"
#include "game/screens/features/RewardScreens.h"
#include "game/screens/features/SlotAndItemScreens.h"
#include "game/screens/finish/FinishScreens.h"
#include "game/screens/level/InLevelScreens.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialRegistry.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/widgets/WidgetRegistry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // The engine's own types first: the game's content uses them everywhere.
  engine::RegisterSceneComponents(registry);
  engine::RegisterUIComponents(registry);
  engine::RegisterPhysicsComponents(registry);

  registry.Register<S0>("S0");
  registry.Register<ReadyScene>("ReadyScene");
  registry.Register<GameScene>("GameScene");
  registry.Register<GameSupport>("GameSupport");
  registry.Register<OfflineControl>("OfflineControl");
  RegisterAdsComponents(registry);
  RegisterAudioAndPoolComponents(registry);
  RegisterLevelComponents(registry);
  RegisterPanelComponents(registry);
  RegisterWidgetComponents(registry);
  RegisterFeatureScreens(registry);
  RegisterRewardScreens(registry);
  RegisterSlotAndItemScreens(registry);
  RegisterDevTools(registry);
  RegisterHomeScreens(registry);
  RegisterSystemScreens(registry);
  RegisterInLevelScreens(registry);
  RegisterFinishScreens(registry);
  RegisterTutorialComponents(registry);
  LevelScreens::Install(std::make_unique<GameLevelScreens>());
}

void ConfigureGame(const GameSettings& settings) {
  DataContral::SetSaveFolder(settings.saveDir);
  TutorialManager::SetFirstPlayAllowed(settings.firstPlayTutorial);
}

}  // namespace game
