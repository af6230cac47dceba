/*
 * Spawns pooled effects and scales them uniformly; a failed spawn passes through as null, which
 * SetUniformScale ignores.
 */
#include "game/level/pools/Pool_Effect.h"

namespace game {

engine::GameObject* Pool_Effect::GetResources(std::string_view name, engine::GameObject* parent, float scale) {
  engine::GameObject* effect = Spawn(name, parent);
  SetUniformScale(effect, scale);
  return effect;
}

engine::GameObject* Pool_Effect::GetResources(std::string_view name, float scale) {
  return GetResources(name, nullptr, scale);
}

}  // namespace game
