#pragma once
// Registers the component types of the sound service and the pools with the content loader:
// "ObjectPool", "AudioSource", "AudioControl", "Pool_OBJ", "Pool_Effect", "Pool_Sound", "VFX",
// "ParticleDestroySelf" and "ParticleBurst".

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAudioAndPoolComponents(engine::ComponentRegistry& registry);

}  // namespace game
