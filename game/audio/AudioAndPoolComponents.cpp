/*
 * Fills the component registry with the audio, pooling and particle types, so that each can be
 * created by its type name.
 */
#include "game/audio/AudioAndPoolComponents.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/audio/AudioControl.h"
#include "game/level/pools/ParticleBurst.h"
#include "game/level/pools/ParticleDestroySelf.h"
#include "game/level/pools/Pool_Effect.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/level/pools/Pool_Sound.h"
#include "game/level/pools/VFX.h"

namespace game {

// The string is the lookup key, so renaming one breaks data that still uses the old name. A type
// registered with ReadFields also supplies a reader for its fields; the others are registered by
// name alone.
void RegisterAudioAndPoolComponents(engine::ComponentRegistry& registry) {
  registry.Register<engine::ObjectPool>("ObjectPool", &engine::ObjectPool::ReadFields);
  registry.Register<engine::AudioSourceComponent>("AudioSource", &engine::AudioSourceComponent::ReadFields);
  registry.Register<AudioControl>("AudioControl");
  registry.Register<Pool_OBJ>("Pool_OBJ");
  registry.Register<Pool_Effect>("Pool_Effect");
  registry.Register<Pool_Sound>("Pool_Sound");
  registry.Register<VFX>("VFX");
  registry.Register<ParticleDestroySelf>("ParticleDestroySelf", &ParticleDestroySelf::ReadFields);
  registry.Register<ParticleBurst>("ParticleBurst", &ParticleBurst::ReadFields);
}

}  // namespace game
