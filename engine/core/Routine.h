#pragma once
// Time-spread routines as C++20 coroutines. A function returning Routine may co_await:
//   NextFrame{}            resume on the next frame, after Update
//   WaitSeconds{s}         s seconds of scaled game time (stands still while the time scale is 0)
//   WaitRealSeconds{s}     s seconds of real time
//   NextFixedStep{}        after the next physics step
//   EndOfFrame{}           after this frame's rendering
//   WaitUntil{pred}        the first frame after this one on which pred() is true
//   another Routine        runs it to its end, then continues
// Timed waits start counting at the end of the current frame and resume on the first frame after
// they have passed. Routines are owned by a Component (Component::StartCoroutine) and stop with
// it: when stopped, when the owner is destroyed, or when its object is deactivated.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineTask;

struct RoutineHandle {
  uint64_t id = 0;
  constexpr bool IsValid() const { return id != 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    Handle continuation;  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  struct NestedAwaiter {
    Handle child;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {}
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine() {
    if (h_) h_.destroy();
  }

  NestedAwaiter operator co_await() && {
    NestedAwaiter a{h_};
    h_ = {};
    return a;
  }
  explicit operator bool() const { return static_cast<bool>(h_); }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, FixedStep, EndOfFrame, Predicate };

// What a suspended routine waits for, and the phase counters at the moment it started waiting.
struct WaitState {
  WaitKind kind = WaitKind::None;
  double remaining = 0;  // seconds, for the timed waits
  std::function<bool()> predicate;
  uint64_t frame = 0;
  uint64_t fixedStep = 0;
  uint64_t endOfFrame = 0;
};

namespace detail {
// Shared body of the awaitables: records the wait on the routine's task.
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate);

template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { SetWait(h, K, 0, nullptr); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct NextFixedStep : detail::SimpleWait<WaitKind::FixedStep> {};
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

struct WaitSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::ScaledSeconds, seconds, nullptr); }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::RealSeconds, seconds, nullptr); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Predicate, 0, predicate); }
  void await_resume() const noexcept {}
};

struct RoutineTask {
  uint64_t id = 0;
  ObjectId owner;
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle root;     // owned; destroying it destroys nested frames too
  Routine::Handle current;  // the innermost frame, the one to resume
  WaitState wait;
  bool finished = false;
  bool stopped = false;
  bool running = false;
};

// Runs every routine of one engine. The engine calls the Resume* functions at the matching points
// of the frame and advances the phase counters.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; returns an invalid handle if it finished
  // already or the owner is null.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(ObjectId owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  void BeginFrame() { ++frame_; }
  // scaledDelta and realDelta are this frame's deltas, in seconds.
  void ResumeFrame(double scaledDelta, double realDelta);
  void ResumeFixedStep();
  void ResumeEndOfFrame();

  uint64_t frame() const { return frame_; }
  uint64_t fixedStep() const { return fixedStep_; }
  uint64_t endOfFrame() const { return endOfFrame_; }

 private:
  template <class Ready>
  void ResumeWhere(Ready ready);
  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  void Compact();

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
  uint64_t frame_ = 0;
  uint64_t fixedStep_ = 0;
  uint64_t endOfFrame_ = 0;
  int resumeDepth_ = 0;  // > 0 while iterating tasks_: no compaction then
};

}  // namespace engine
