#pragma once
// Registers the ad components under the type names the scenes use.

namespace engine {
class ComponentRegistry;
}

namespace game {

// "SDKManager" (the facade; it adds its handler itself) and "MediationADHandler".
void RegisterAdsComponents(engine::ComponentRegistry& registry);

}  // namespace game
