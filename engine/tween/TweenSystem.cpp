#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), manager_(engine.random().NextU64()) {}

void TweenSystem::Tweens(float scaledDelta, float unscaledDelta) {
  manager_.Update(scaledDelta, unscaledDelta);
  updatedFrame_ = engine_.time().frameCount;
}

TweenManager::AddedInFrame TweenSystem::WhereInFrame() const {
  // The frame count moves on as a frame begins; between frames it still names the last one.
  return updatedFrame_ == engine_.time().frameCount ? TweenManager::AddedInFrame::AfterItsUpdate
                                                    : TweenManager::AddedInFrame::BeforeItsUpdate;
}

TweenSystem& TweenSystem::Get() { return Engine::Current().Subsystem<TweenSystem>(); }

TweenHandle TweenSystem::Play(const Object& target, std::unique_ptr<Tween> tween) {
  const ObjectId id = target.Id();
  tween->SetTarget(id.Packed(), [id] { return Object::Resolve(id) != nullptr; });
  return manager_.Add(std::move(tween), WhereInFrame());
}

}  // namespace engine
