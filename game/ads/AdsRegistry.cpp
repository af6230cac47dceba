/*
 * Makes the ad facade and its mediation handler creatable by type name through the component
 * registry it is given.
 */
#include "game/ads/AdsRegistry.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/ads/MediationADHandler.h"
#include "game/ads/SDKManager.h"

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
  registry.Register<SDKManager>("SDKManager");
  registry.Register<MediationADHandler>("MediationADHandler");
}

}  // namespace game
