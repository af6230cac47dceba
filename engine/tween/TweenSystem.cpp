/*
 * Ties tweens to engine objects by id: the liveness check looks the object up again on each call
 * instead of keeping a pointer to it.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : manager_(engine.random().NextU64()) {}

TweenSystem& TweenSystem::Get() { return Engine::Current().Subsystem<TweenSystem>(); }

TweenHandle TweenSystem::Play(const Object& target, std::unique_ptr<Tween> tween) {
  const ObjectId id = target.Id();
  tween->SetTarget(id.Packed(), [id] { return Object::Resolve(id) != nullptr; });
  return manager_.Add(std::move(tween));
}

}  // namespace engine
