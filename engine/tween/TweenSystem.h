#pragma once
// The engine's tween manager, advanced once per frame after LateUpdate with the frame's scaled
// and real deltas. Tweens on engine objects use the object's id as their target key, so "finish
// at once" and "stop" by target work, and they die with their target.

#include <cstdint>

#include "engine/core/FrameHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Engine;

class TweenSystem final : public FrameHooks {
 public:
  explicit TweenSystem(Engine& engine);

  static TweenSystem& Get();  // of the current engine
  TweenManager& manager() { return manager_; }

  // Adds a tween bound to an object: keyed by its id, dropped when it dies.
  TweenHandle Play(const Object& target, std::unique_ptr<Tween> tween);
  TweenHandle Play(std::unique_ptr<Tween> tween) { return manager_.Add(std::move(tween), WhereInFrame()); }
  void Kill(const Object& target) { manager_.KillTarget(target.Id().Packed()); }
  void Complete(const Object& target) { manager_.CompleteTarget(target.Id().Packed()); }
  bool IsTweening(const Object& target) { return manager_.IsTweening(target.Id().Packed()); }

  void Tweens(float scaledDelta, float unscaledDelta) override;

 private:
  // Whether this frame's tweens have been updated already (or no frame is running).
  TweenManager::AddedInFrame WhereInFrame() const;

  Engine& engine_;
  TweenManager manager_;
  uint64_t updatedFrame_ = 0;  // the frame whose tweens were updated last; 0 before the first
};

}  // namespace engine
