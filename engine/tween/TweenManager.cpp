#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

TweenManager::TweenManager(uint64_t seed) : random_(seed) {}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween, AddedInFrame when) {
  if (!tween) {
    Log::Error("TweenManager::Add: null tween; nothing added");
    return {};
  }
  tween->addedAfterFrameUpdate_ = when == AddedInFrame::AfterItsUpdate;
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.tween = std::move(tween);
  order_.push_back(index);
  return {index, slot.generation};
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (depth_ > 0) {
    Log::Error("TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  // Time only runs forward here; a bad delta (negative, NaN) counts as none.
  if (!(scaledDelta > 0)) scaledDelta = 0;
  if (!(unscaledDelta > 0)) unscaledDelta = 0;
  {
    DepthGuard guard(depth_);
    // Tweens added meanwhile are appended to order_ past `count`, so they wait for the next
    // update; indices stay valid because nothing leaves order_ before the sweep.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
      const uint32_t index = order_[i];
      Tween* tween = slots_[index].tween.get();
      if (!tween || tween->IsOver()) continue;
      // A paused tween is still dropped when its target dies.
      if (tween->CheckAlive() && !tween->IsPaused()) {
        tween->Advance(tween->IsRealTime() ? unscaledDelta : scaledDelta);
        if (tween->completeRequested_) tween->CompleteNow();
      }
      if (tween->IsOver()) needsSweep_ = true;
    }
  }
  Sweep();
}

Tween* TweenManager::Live(TweenHandle handle) const {
  if (!handle.IsValid() || handle.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[handle.index];
  if (slot.generation != handle.generation || !slot.tween || slot.tween->IsOver()) return nullptr;
  return slot.tween.get();
}

bool TweenManager::IsActive(TweenHandle handle) const { return Live(handle) != nullptr; }

Tween* TweenManager::Get(TweenHandle handle) const { return Live(handle); }

bool TweenManager::Kill(TweenHandle handle) {
  Tween* tween = Live(handle);
  if (!tween) return false;
  tween->killed_ = true;
  needsSweep_ = true;
  Sweep();
  return true;
}

bool TweenManager::Complete(TweenHandle handle) {
  Tween* tween = Live(handle);
  if (!tween) return false;
  {
    DepthGuard guard(depth_);
    tween->CompleteNow();
    needsSweep_ = true;
  }
  Sweep();
  return true;
}

bool TweenManager::Pause(TweenHandle handle) {
  Tween* tween = Live(handle);
  if (!tween) return false;
  tween->paused_ = true;
  return true;
}

bool TweenManager::Resume(TweenHandle handle) {
  Tween* tween = Live(handle);
  if (!tween) return false;
  tween->paused_ = false;
  return true;
}

std::vector<TweenHandle> TweenManager::HandlesOf(TweenTargetKey key) const {
  std::vector<TweenHandle> handles;
  if (key == kNoTweenTarget) return handles;
  for (const uint32_t index : order_) {
    const Slot& slot = slots_[index];
    if (slot.tween && !slot.tween->IsOver() && slot.tween->Target() == key)
      handles.push_back({index, slot.generation});
  }
  return handles;
}

int TweenManager::KillTarget(TweenTargetKey key) {
  int count = 0;
  for (const TweenHandle h : HandlesOf(key))
    if (Tween* tween = Live(h)) {
      tween->killed_ = true;
      ++count;
    }
  if (count > 0) {
    needsSweep_ = true;
    Sweep();
  }
  return count;
}

int TweenManager::CompleteTarget(TweenTargetKey key) {
  int count = 0;
  {
    DepthGuard guard(depth_);
    // A completion callback may add, kill or finish other tweens of the same target; each
    // handle is checked again before its turn.
    for (const TweenHandle h : HandlesOf(key))
      if (Tween* tween = Live(h)) {
        tween->CompleteNow();
        ++count;
      }
    if (count > 0) needsSweep_ = true;
  }
  Sweep();
  return count;
}

bool TweenManager::IsTweening(TweenTargetKey key) const { return !HandlesOf(key).empty(); }

void TweenManager::KillAll() {
  for (Slot& slot : slots_)
    if (slot.tween) slot.tween->killed_ = true;
  needsSweep_ = true;
  Sweep();
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const uint32_t index : order_)
    if (slots_[index].tween && !slots_[index].tween->IsOver()) ++count;
  return count;
}

void TweenManager::Sweep() {
  if (depth_ > 0 || !needsSweep_) return;
  needsSweep_ = false;
  // Destroying a tween destroys its callbacks and captured state, which may own further tweens'
  // handles but never touches the manager; still, take the dead ones out first.
  std::vector<std::unique_ptr<Tween>> dead;
  size_t kept = 0;
  for (const uint32_t index : order_) {
    Slot& slot = slots_[index];
    if (slot.tween && !slot.tween->IsOver()) {
      order_[kept++] = index;
      continue;
    }
    dead.push_back(std::move(slot.tween));
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
  }
  order_.resize(kept);
}

}  // namespace engine
