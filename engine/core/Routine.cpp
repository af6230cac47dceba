#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---- coroutine plumbing ---------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;  // symmetric transfer back to the awaiting routine
  }
  // Without a continuation this is the task's root. The no-op handle returns control to the caller
  // of resume(), and the frame is left for Compact to destroy.
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    // Rethrown only to reach its message; an exception not derived from std::exception keeps the
    // default text.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("routine stopped by an exception: " + what);
  if (task) task->stopped = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
  // The child joins the parent's task, so its waits are recorded there, and it starts running
  // within the same resume call.
  promise_type& cp = child.promise();
  cp.task = parent.promise().task;
  cp.continuation = parent;
  if (cp.task) cp.task->current = child;
  return child;
}

void detail::SetWait(Routine::Handle h, WaitKind kind, double seconds,
                     std::function<bool()> predicate) {
  RoutineTask* task = h.promise().task;
  if (!task) return;  // awaited outside a scheduler: never resumes, destroyed with its owner
  task->current = h;
  WaitState& w = task->wait;
  w.kind = kind;
  w.remaining = seconds;
  w.predicate = std::move(predicate);
  // These stamps let each pass recognise a wait that began during the pass itself and leave it for
  // the next one.
  w.frame = task->scheduler->frame();
  w.fixedStep = task->scheduler->fixedStep();
  w.endOfFrame = task->scheduler->endOfFrame();
}

// ---- scheduler ------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& t : tasks_)
    if (t->root) t->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!owner || !routine) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner->Id();
  task->scheduler = this;
  task->root = routine.Release();
  task->current = task->root;
  task->root.promise().task = task.get();
  RoutineTask& t = *task;
  tasks_.push_back(std::move(task));
  const RoutineHandle handle{t.id};
  // tasks_ may grow while the routine runs; `t` stays valid because tasks are heap-allocated
  // and compaction is held off while any routine is running.
  Resume(t);
  Compact();
  // A routine that ended without waiting yields an empty handle.
  return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // Only flags the task, so a routine may stop itself or another one while running; Compact then
  // does nothing until the outermost resume ends.
  for (auto& t : tasks_)
    if (t->id == handle.id) t->stopped = true;
  Compact();
}

void RoutineScheduler::StopAll(ObjectId owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->stopped = true;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
    return t->id == handle.id && !t->finished && !t->stopped;
  });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
    return !t->finished && !t->stopped;
  }));
}

void RoutineScheduler::Resume(RoutineTask& task) {
  if (task.finished || task.stopped) return;
  // Checked before each resume, so a routine doesn't continue once its owner is gone or being
  // destroyed.
  const Object* owner = Object::Resolve(task.owner);
  if (!owner || owner->IsDestroying()) {
    task.stopped = true;
    return;
  }
  // Cleared before resuming, because the routine records its next wait during resume() and
  // clearing afterwards would erase it.
  task.wait = {};
  task.running = true;
  // A depth rather than a flag, since a running routine may start another.
  ++resumeDepth_;
  task.current.resume();
  --resumeDepth_;
  task.running = false;
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
  // Held for the whole pass, so tasks_ can't shrink and shift under the index loop.
  ++resumeDepth_;
  // Routines started during this pass are not resumed by it: only the ones present now.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.finished || t.stopped || t.running) continue;
    if (ready(t.wait)) Resume(t);
  }
  --resumeDepth_;
  Compact();
}

void RoutineScheduler::ResumeFrame(double scaledDelta, double realDelta) {
  constexpr double kEpsilon = TimeState::kWaitTolerance;
  ResumeWhere([&](WaitState& w) {
    if (w.frame >= frame_) return false;  // the wait began this frame
    switch (w.kind) {
      case WaitKind::NextFrame: return true;
      case WaitKind::ScaledSeconds: w.remaining -= scaledDelta; return w.remaining <= kEpsilon;
      case WaitKind::RealSeconds: w.remaining -= realDelta; return w.remaining <= kEpsilon;
      case WaitKind::Predicate: return !w.predicate || w.predicate();
      default: return false;
    }
  });
}

void RoutineScheduler::ResumeFixedStep() {
  // Incremented first: a wait stamped 7 is due when the count becomes 8, while one begun in this
  // pass is stamped 8 and waits for 9.
  ++fixedStep_;
  ResumeWhere([&](const WaitState& w) {
    return w.kind == WaitKind::FixedStep && w.fixedStep < fixedStep_;
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++endOfFrame_;
  ResumeWhere([&](const WaitState& w) {
    return w.kind == WaitKind::EndOfFrame && w.endOfFrame < endOfFrame_;
  });
}

void RoutineScheduler::Compact() {
  if (resumeDepth_ > 0) return;
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) {
    // A task still executing is kept even when stopped, because destroying a coroutine that isn't
    // suspended is undefined behaviour.
    if (!(t->finished || t->stopped) || t->running) return false;
    if (t->root) t->root.destroy();
    return true;
  });
}

}  // namespace engine
