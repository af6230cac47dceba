#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Counts nested steps of one tween so that a callback can tell it is running inside it.
class SteppingGuard {
 public:
  explicit SteppingGuard(int& depth) : depth_(depth) { ++depth_; }
  ~SteppingGuard() { --depth_; }
  SteppingGuard(const SteppingGuard&) = delete;
  SteppingGuard& operator=(const SteppingGuard&) = delete;

 private:
  int& depth_;
};

// A time within this fraction of a cycle past a cycle boundary counts as the end of the earlier
// cycle, so that "finish at once" and exact frame sums land on an end value, not on the next
// cycle's start.
constexpr double kBoundaryTolerance = 1e-9;

}  // namespace

Tween::Tween(float duration, Ease defaultEase)
    : duration_(std::max(0.0f, duration)), ease_(defaultEase) {
  if (!(duration >= 0)) ReportMisuse("negative or invalid duration; the tween takes no time");
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  customEase_ = nullptr;
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  customEase_ = std::move(ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!(seconds >= 0)) {
    ReportMisuse("negative or invalid delay; using 0");
    seconds = 0;
  }
  delay_ = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (loops == 0 || loops < kEndless) {
    ReportMisuse("loop count " + std::to_string(loops) + " is not >= 1 or endless; playing once");
    loops = 1;
  }
  if (type == LoopType::Incremental && !SupportsIncremental()) {
    ReportMisuse("a sequence cannot loop incrementally; it restarts instead");
    type = LoopType::Restart;
  }
  loops_ = loops;
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  realTime_ = realTime;
  return *this;
}

Tween& Tween::SetTarget(TweenTargetKey key, AlivePredicate alive) {
  target_ = key;
  alive_ = std::move(alive);
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

double Tween::TotalDuration() const {
  if (duration_ <= 0) return delay_;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + static_cast<double>(loops_) * duration_;
}

int Tween::CompletedLoops() const {
  if (finished_) return loops_ < 0 ? cycle_ + 1 : loops_;
  return cycle_;
}

float Tween::ApplyEase(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return customEase_ ? customEase_(t) : Easing::Evaluate(ease_, t);
}

bool Tween::IsHalted() const {
  for (const Tween* t = this; t; t = t->parent_)
    if (t->killed_ || t->dropped_) return true;
  return false;
}

void Tween::ReportMisuse(std::string_view message) {
  Log::Error(std::string("Tween: ") + std::string(message));
}

bool Tween::CheckAlive() {
  if (dropped_) return false;
  if (alive_ && !alive_()) dropped_ = true;
  return !dropped_;
}

void Tween::GotoElapsed(double elapsed, bool silent) {
  if (killed_ || !CheckAlive()) return;
  SteppingGuard guard(stepping_);
  elapsed_ = std::max(0.0, elapsed);
  double t = elapsed_ - delay_;
  if (t < 0) {
    if (!started_) return;
    t = 0;  // a containing sequence went back into this tween's delay: show its start
  }
  if (!started_) {
    started_ = true;
    OnStart();
    if (IsHalted()) return;
  }
  if (duration_ <= 0) {
    // Nothing to animate over time: the end at once, whatever the loops.
    GotoCycle(0, 0, true, silent);
    return;
  }
  constexpr double kMaxCycle = std::numeric_limits<int>::max() - 1;
  double cycle = std::min(std::floor(t / duration_), kMaxCycle);
  double within = t - cycle * duration_;
  if (cycle > 0 && within <= duration_ * kBoundaryTolerance) {
    cycle -= 1;
    within = duration_;
  }
  bool atEnd = false;
  if (loops_ > 0 && cycle >= loops_ - 1) {
    if (cycle > loops_ - 1) within = duration_;
    cycle = loops_ - 1;
    atEnd = within >= duration_;
  }
  GotoCycle(static_cast<int>(cycle), static_cast<float>(std::min<double>(within, duration_)),
            atEnd, silent);
}

void Tween::RenderCycle(int cycle, float within, bool silent) {
  const bool backwards = loopType_ == LoopType::Yoyo && cycle % 2 == 1;
  Render(backwards ? duration_ - within : within, silent);
}

void Tween::GotoCycle(int cycle, float within, bool atEnd, bool silent) {
  // Cross every cycle boundary on the way, so that callbacks inside each cycle run and
  // incremental loops add their change once per cycle.
  while (cycle_ < cycle) {
    RenderCycle(cycle_, duration_, silent);
    if (IsHalted()) return;
    ++cycle_;
    if (loopType_ != LoopType::Yoyo) {
      if (loopType_ == LoopType::Incremental) OnIncrement(1);
      Render(0, true);
      OnRewind();
      if (IsHalted()) return;
    }
  }
  while (cycle_ > cycle) {
    RenderCycle(cycle_, 0, silent);
    if (IsHalted()) return;
    --cycle_;
    if (loopType_ != LoopType::Yoyo) {
      if (loopType_ == LoopType::Incremental) OnIncrement(-1);
      Render(duration_, true);
      if (IsHalted()) return;
    }
  }
  RenderCycle(cycle, within, silent);
  if (IsHalted()) return;
  if (!silent && onUpdate_) {
    onUpdate_();
    if (IsHalted()) return;
  }
  if (!atEnd) {
    finished_ = false;
    return;
  }
  if (finished_) return;
  finished_ = true;
  if (!silent && onComplete_) onComplete_();
}

void Tween::CompleteNow() {
  if (IsOver() || !CheckAlive()) return;
  if (stepping_ > 0) {
    completeRequested_ = true;
    return;
  }
  completeRequested_ = false;
  SteppingGuard guard(stepping_);
  if (!started_) {
    started_ = true;
    OnStart();
    if (IsHalted()) return;
  }
  if (duration_ <= 0) {
    elapsed_ = std::max<double>(elapsed_, delay_);
    GotoCycle(0, 0, true, false);
    return;
  }
  // Endless loops have no last cycle: finish the one playing (the first while still delayed).
  const int last = loops_ > 0 ? loops_ - 1 : cycle_;
  elapsed_ = delay_ + (static_cast<double>(last) + 1) * duration_;
  GotoCycle(last, duration_, true, false);
}

}  // namespace engine
