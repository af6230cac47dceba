#pragma once
// A tween animates something over time. Every kind (a value moving to an end value, a punch, a
// shake, a sequence of other tweens) implements one interface, Render(time within the cycle);
// this base adds what they all share: the delay before the first cycle, loops (restart, yoyo,
// incremental), the ease, callbacks, real or scaled time, and the target.
//
// Tweens are built by the factories in Tweens.h, configured with the chained setters below, and
// handed to a TweenManager (or nested in a Sequence), which owns them through std::unique_ptr.
// A tween points at what it animates through getter/setter functions and an optional liveness
// predicate: once the predicate returns false the tween is dropped without touching the target
// again, and without its completion callback.
//
// Timeline of one tween (seconds): [delay][cycle 0][cycle 1]...[cycle loops−1]. The start values
// are read when the delay is over, at the first update that reaches cycle 0.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

// Identifies what a tween animates, so that all tweens of one object can be finished or stopped
// together. The object model uses its objects' 64-bit ids; 0 means "no target".
using TweenTargetKey = uint64_t;
inline constexpr TweenTargetKey kNoTweenTarget = 0;

enum class LoopType {
  Restart,      // every cycle plays from the start value again
  Yoyo,         // the odd cycles (2nd, 4th, ...) play backwards
  Incremental,  // each cycle starts where the previous ended: the change is added once per cycle
};

class Tween {
 public:
  using Callback = std::function<void()>;
  using EaseFunction = std::function<float(float)>;
  using AlivePredicate = std::function<bool()>;

  // Loop count meaning "until stopped or finished at once".
  static constexpr int kEndless = -1;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings. They are meant to be set before the tween is added; callbacks may be replaced at
  // any time.
  Tween& SetEase(Ease ease);
  // A custom curve from linear progress [0, 1] to eased progress (0 → 0, 1 → 1), for example an
  // EaseCurve authored in a layout.
  Tween& SetEase(EaseFunction ease);
  // Seconds before the first cycle (>= 0). Loops do not repeat it.
  Tween& SetDelay(float seconds);
  // Number of cycles, >= 1, or kEndless. Sequences cannot loop incrementally (they restart).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time keeps running while the time scale is 0 (a paused game, a full-screen ad). Only
  // the outermost tween's choice counts: a nested tween runs on its sequence's clock.
  Tween& SetRealTime(bool realTime = true);
  // `key` is used by TweenManager::KillTarget/CompleteTarget; `alive` (may be empty) tells
  // whether the target still exists.
  Tween& SetTarget(TweenTargetKey key, AlivePredicate alive = {});
  // Runs once when the last cycle ends, or when the tween is finished at once. Not run when the
  // tween is stopped (killed) or its target died.
  Tween& OnComplete(Callback callback);
  // Runs after every update that moved the tween (after the values were set).
  Tween& OnUpdate(Callback callback);

  // One cycle, in seconds (a sequence: its whole timeline).
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }
  // Delay plus all cycles; infinity for endless loops.
  double TotalDuration() const;
  // Seconds played so far, delay included.
  double Elapsed() const { return elapsed_; }
  // Cycles finished so far.
  int CompletedLoops() const;
  bool IsRealTime() const { return realTime_; }
  TweenTargetKey Target() const { return target_; }
  // Has left its delay and read its start values.
  bool IsStarted() const { return started_; }
  // Has reached its end (for a nested tween: is at its end right now).
  bool IsComplete() const { return finished_; }
  bool IsKilled() const { return killed_; }
  // Its target died, so it stopped without touching it.
  bool IsDropped() const { return dropped_; }
  bool IsPaused() const { return paused_; }

 protected:
  Tween(float duration, Ease defaultEase);

  // The eased progress for linear progress `t` (clamped to [0, 1]).
  float ApplyEase(float t) const;
  // Linear progress through the cycle at `cycleTime` seconds; 1 for a zero-length cycle.
  float Progress(float cycleTime) const { return duration_ > 0 ? cycleTime / duration_ : 1.0f; }
  void SetDuration(float seconds) { duration_ = seconds; }
  // This tween or one that contains it was stopped or lost its target: stop working at once
  // (a callback may stop the very tween that runs it).
  bool IsHalted() const;
  // Reports a programming error with a message that names it; the call is then ignored or
  // corrected as the message says.
  static void ReportMisuse(std::string_view message);

  // Called once, when the delay is over: read the start values.
  virtual void OnStart() {}
  // Shows the state at `cycleTime` seconds into a cycle (0 ≤ cycleTime ≤ Duration(); a yoyo's
  // backward cycles pass decreasing times). `silent`: move without running any callback.
  virtual void Render(float cycleTime, bool silent) = 0;
  // A restart loop jumped back to the start of a cycle (after Render(0, silent)).
  virtual void OnRewind() {}
  // Incremental loops: shift start and end by `cycles` times the change of one cycle (negative
  // when a containing yoyo plays backwards across a cycle boundary).
  virtual void OnIncrement(int /*cycles*/) {}
  virtual bool SupportsIncremental() const { return true; }

 private:
  friend class Sequence;
  friend class TweenManager;

  // Moves to `elapsed` seconds (delay included) from wherever the tween is, running the
  // callbacks it crosses unless `silent`.
  void GotoElapsed(double elapsed, bool silent);
  // "Finish at once": the end of the last cycle, or for endless loops the end of the cycle now
  // playing; then the completion callback. Deferred to the end of the current step when called
  // from one of the tween's own callbacks.
  void CompleteNow();
  void Advance(float delta) { GotoElapsed(elapsed_ + delta, false); }
  bool CheckAlive();
  bool IsOver() const { return finished_ || killed_ || dropped_; }
  void GotoCycle(int cycle, float within, bool atEnd, bool silent);
  void RenderCycle(int cycle, float within, bool silent);

  float duration_ = 0;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_;
  EaseFunction customEase_;
  bool realTime_ = false;
  TweenTargetKey target_ = kNoTweenTarget;
  AlivePredicate alive_;
  Callback onComplete_;
  Callback onUpdate_;
  Tween* parent_ = nullptr;  // the sequence this tween is nested in
  // Added after its frame's tween update: its first update is in a later frame than its adding
  // (see TweenManager::AddedInFrame).
  bool addedAfterFrameUpdate_ = false;

  double elapsed_ = 0;
  int cycle_ = 0;     // the cycle shown now
  int stepping_ = 0;  // > 0 while inside GotoElapsed/CompleteNow (callbacks may re-enter)
  bool started_ = false;
  bool finished_ = false;
  bool killed_ = false;
  bool dropped_ = false;
  bool paused_ = false;
  bool completeRequested_ = false;
};

}  // namespace engine
