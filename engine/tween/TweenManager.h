#pragma once
// Owns the running tweens and advances them once per frame, after LateUpdate, with the frame's
// scaled and real deltas. Callers keep a TweenHandle, never a pointer: a handle reads as dead
// once its tween has completed, been killed or lost its target.
//
// Structural changes are safe from inside any tween callback: a tween added during an update
// first moves at the next update; a tween killed during an update stops at once and is freed
// after the update; finishing at once a tween from inside its own callbacks takes effect as soon
// as its current step returns.
//
//   TweenManager tweens;
//   auto fade = Tweens::To(getAlpha, setAlpha, 0.0f, 0.3f);
//   fade->SetEase(Ease::Linear).OnComplete([&] { image.Hide(); });
//   TweenHandle h = tweens.Add(std::move(fade));
//   ...
//   tweens.Update(Time::deltaTime(), Time::unscaledDeltaTime());

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace engine {

// Index + generation of a tween slot; generation 0 is the null handle.
struct TweenHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  // Not null. Whether the tween still runs is TweenManager::IsActive.
  constexpr bool IsValid() const { return generation != 0; }
  constexpr bool operator==(const TweenHandle&) const = default;
};

class TweenManager {
 public:
  // `seed` seeds the random source shakes may use (random()).
  explicit TweenManager(uint64_t seed = 0x7a3e);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Where in its frame a tween is added, for what counts from the end of the frame it was added
  // in (SequenceClock::AfterStartFrame). Before the frame's tween update (from Update, a routine,
  // LateUpdate: the usual places) the next update is still that frame's; after it (from
  // rendering, the end of the frame, between frames) the next update is the next frame's.
  // TweenSystem tells the two apart itself.
  enum class AddedInFrame { BeforeItsUpdate, AfterItsUpdate };

  // Takes the tween over; it first moves at the next Update. A null tween gives a null handle.
  TweenHandle Add(std::unique_ptr<Tween> tween, AddedInFrame when = AddedInFrame::BeforeItsUpdate);

  // Advances every tween by `scaledDelta` seconds, or `unscaledDelta` for real-time ones, in the
  // order they were added, then frees the ones that ended.
  void Update(float scaledDelta, float unscaledDelta);

  bool IsActive(TweenHandle handle) const;
  // Null when the handle is dead. The pointer is not to be kept.
  Tween* Get(TweenHandle handle) const;

  // Stop: the value stays where it is, no completion callback. False if already dead.
  bool Kill(TweenHandle handle);
  // Finish at once: the end value and the completion callback. An endless tween finishes the
  // cycle it is playing (an endless yoyo caught on a backward cycle rests on its start value).
  bool Complete(TweenHandle handle);
  bool Pause(TweenHandle handle);
  bool Resume(TweenHandle handle);

  // The same for every running tween whose target key is `key` (not tweens nested inside
  // sequences); the number of tweens affected. Finishing runs in the order the tweens were added.
  int KillTarget(TweenTargetKey key);
  int CompleteTarget(TweenTargetKey key);
  bool IsTweening(TweenTargetKey key) const;

  void KillAll();
  int ActiveCount() const;

  Random& random() { return random_; }

 private:
  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<Tween> tween;
  };

  Tween* Live(TweenHandle handle) const;
  std::vector<TweenHandle> HandlesOf(TweenTargetKey key) const;
  // Frees ended tweens; only when no tween code is running.
  void Sweep();

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;  // slot indices in the order the tweens were added
  int depth_ = 0;  // > 0 while tween code (a step, a callback) may be on the stack
  bool needsSweep_ = false;
  Random random_;
};

}  // namespace engine
