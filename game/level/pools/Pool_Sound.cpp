/*
 * Spawns sound objects with or without the IsDestroy check, and marks its object to outlive scene
 * loads before registering the pool.
 */
#include "game/level/pools/Pool_Sound.h"

namespace game {

engine::GameObject* Pool_Sound::GetResources(std::string_view name) { return Spawn(name, nullptr); }

engine::GameObject* Pool_Sound::ShowSound(std::string_view name) {
  return Spawn(name, nullptr, /*checkDestroy=*/false);
}

void Pool_Sound::Awake() {
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  PoolBase::Awake();
}

}  // namespace game
