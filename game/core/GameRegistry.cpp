#include "game/core/GameRegistry.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/ads/AdsRegistry.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/core/GameScene.h"
#include "game/core/GameSupport.h"
#include "game/core/OfflineControl.h"
#include "game/core/ReadyScene.h"
#include "game/core/S0.h"
#include "game/persistence/DataContral.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<S0>("S0");
  registry.Register<ReadyScene>("ReadyScene");
  registry.Register<GameScene>("GameScene");
  registry.Register<GameSupport>("GameSupport");
  registry.Register<OfflineControl>("OfflineControl");
  RegisterAdsComponents(registry);
  RegisterAudioAndPoolComponents(registry);
  engine::RegisterPhysicsComponents(registry);
}

void ConfigureGame(const GameSettings& settings) { DataContral::SetSaveFolder(settings.saveDir); }

}  // namespace game
