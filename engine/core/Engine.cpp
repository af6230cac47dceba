#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineDef def)
    : previous_(g_current),
      clock_(def.clock ? std::move(def.clock) : std::make_unique<SystemClock>()),
      random_(def.seed),
      resources_(std::make_unique<Resources>(def.contentDir)),
      registry_(std::make_unique<ComponentRegistry>()) {
  g_current = this;
}

Engine::~Engine() {
  // Tear the scene down with its hooks while this engine is still current.
  g_current = this;
  tearingDown_ = true;
  while (!roots_.empty()) DestroyNow(roots_.back().get());
  hooks_.clear();
  // Newest first, each destroyed while its entry is still there to be found. A subsystem made
  // during another's teardown is newer still and goes in the next round.
  while (!subsystems_.empty()) {
    const SubsystemEntry last = subsystems_.back();
    last.destroy(last.object);
    std::erase_if(subsystems_, [&](const SubsystemEntry& e) { return e.object == last.object; });
  }
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    Log::Error("no engine exists; create an engine::Engine before using objects or time");
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddHooks(FrameHooks* hooks) {
  if (hooks && std::find(hooks_.begin(), hooks_.end(), hooks) == hooks_.end()) hooks_.push_back(hooks);
}

void Engine::RemoveHooks(FrameHooks* hooks) { std::erase(hooks_, hooks); }

GameObject* Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  if (raw->parent_) raw->transform().RenewShapeStamp();
  raw->parent_ = nullptr;
  roots_.push_back(std::move(object));
  return raw;
}

std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

GameObject* Engine::FindRoot(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->name() == name && !r->IsDestroying()) return r.get();
  return nullptr;
}

template <class Fn>
void Engine::ForEachBehaviour(Fn fn) {
  // Components added during the pass wait for the next one.
  const size_t n = behaviours_.size();
  // An index and a fixed count stay valid when a hook adds components and the vector reallocates;
  // ids are erased only at the end of Frame, so positions do not shift during a pass.
  for (size_t i = 0; i < n; ++i) {
    auto* c = static_cast<Component*>(Object::Resolve(behaviours_[i]));
    if (!c || !c->started_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    fn(*c);
  }
}

void Engine::RunPendingStarts() {
  // Start may enable further components; keep going until none is waiting.
  while (!pendingStart_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingStart_);
    for (ObjectId id : batch) {
      auto* c = static_cast<Component*>(Object::Resolve(id));
      // A component disabled before its turn is dropped here, and RunEnable queues it again later
      // because started_ is still false. One toggled off and on may be queued twice; started_ lets
      // only the first entry through.
      if (!c || c->started_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
    FlushDestroyed();
  }
}

void Engine::Frame(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  TimeState& t = time_;
  t.frameCount++;
  t.unscaledDeltaTime = static_cast<float>(realDelta);
  t.unscaledTime += realDelta;
  t.realtimeSinceStartup += realDelta;
  // Only the scaled delta is capped, and the cap comes before timeScale; the unscaled times take
  // the full real delta.
  t.deltaTime = std::min(static_cast<float>(realDelta), TimeState::kMaximumDeltaTime) * t.timeScale;
  routines_.BeginFrame();

  // Each phase walks a copy of the list, so a hook may add or remove hooks while it runs.
  for (FrameHooks* h : std::vector<FrameHooks*>(hooks_)) h->PollInput();
  RunPendingStarts();

  // Fixed steps: the scaled time of this frame is spent in whole steps of 0.02 s. Steps keep
  // their own clock (fixedTime) which never runs ahead of game time.
  const double target = t.time + t.deltaTime;
  t.inFixedStep = true;
  // From zero, a frame of 0.05 s runs steps to 0.02 and 0.04 and leaves 0.01 over; a second one
  // reaches 0.10 with three more. The 1e-9 keeps rounding from delaying a step that falls exactly
  // on the target.
  while (t.fixedTime + TimeState::kFixedDeltaTime <= target + 1e-9 && t.timeScale > 0) {
    t.fixedTime += TimeState::kFixedDeltaTime;
    ForEachBehaviour([](Component& c) { c.FixedUpdate(); });
    for (FrameHooks* h : std::vector<FrameHooks*>(hooks_)) h->FixedStep(TimeState::kFixedDeltaTime);
    routines_.ResumeFixedStep();
    FlushDestroyed();
  }
  t.inFixedStep = false;
  t.time = target;

  // The fixed steps may have added components; they get Start before their first Update.
  RunPendingStarts();
  ForEachBehaviour([](Component& c) { c.Update(); });
  routines_.ResumeFrame(t.deltaTime, t.unscaledDeltaTime);
  FlushDestroyed();

  ForEachBehaviour([](Component& c) { c.LateUpdate(); });
  FlushDestroyed();

  for (FrameHooks* h : std::vector<FrameHooks*>(hooks_)) h->Tweens(t.deltaTime, t.unscaledDeltaTime);
  FlushDestroyed();
  for (FrameHooks* h : std::vector<FrameHooks*>(hooks_)) h->Render();

  routines_.ResumeEndOfFrame();
  for (FrameHooks* h : std::vector<FrameHooks*>(hooks_)) h->EndOfFrame();
  FlushDestroyed();

  scenes_.PerformPendingLoad();

  // Forget ids of components that are gone.
  std::erase_if(behaviours_, [](ObjectId id) { return Object::Resolve(id) == nullptr; });
}

void Engine::FrameFromClock() {
  const double now = clock_->RealSeconds();
  // The first call has no earlier reading, marked by -1, and runs a frame of zero length.
  const double delta = lastClockSeconds_ < 0 ? 0.0 : now - lastClockSeconds_;
  lastClockSeconds_ = now;
  Frame(delta);
}

void Engine::NotifyFocus(bool hasFocus) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    auto* c = static_cast<Component*>(Object::Resolve(behaviours_[i]));
    if (c && c->isActiveAndEnabled() && !c->IsDestroying()) c->OnApplicationFocus(hasFocus);
  }
}

void Engine::NotifyQuit() {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    auto* c = static_cast<Component*>(Object::Resolve(behaviours_[i]));
    if (c && c->isActiveAndEnabled()) c->OnApplicationQuit();
  }
}

void Engine::DestroyNow(Object* target) {
  if (!target || !Object::Resolve(target->Id())) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    go->MarkDestroyingTree();
    go->RunDestroyHooks();
    // The hooks may have destroyed it already (DestroyImmediate on itself).
    if (!Object::Resolve(go->Id())) return;
    if (go->parent_) {
      auto& siblings = go->parent_->children_;
      auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == go; });
      if (it != siblings.end()) {
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
      }
    } else {
      ReleaseRoot(go);  // the returned owner deletes it
    }
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    c->MarkDestroying();
    c->gameObject().transform().RenewShapeStamp();  // GetComponent no longer finds it
    c->RunDisable();
    routines_.StopAll(c->Id());
    if (c->awoken_) c->OnDestroy();
    if (!Object::Resolve(c->Id())) return;
    auto& list = c->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
    }
  }
}

void Engine::FlushDestroyed() {
  // Destroy hooks may request more destruction: loop until the queue is empty.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingDestroy_);
    // An id whose object went with its parent resolves to null, which DestroyNow ignores.
    for (ObjectId id : batch) DestroyNow(Object::Resolve(id));
  }
}

void Engine::DestroySceneObjects() {
  for (FrameHooks* h : std::vector<FrameHooks*>(hooks_)) h->SceneUnloading();
  // Ids are collected first because DestroyNow changes roots_, and a destroy hook may remove
  // further roots.
  std::vector<ObjectId> doomed;
  for (const auto& r : roots_)
    if (!r->persistent()) doomed.push_back(r->Id());
  for (ObjectId id : doomed) DestroyNow(Object::Resolve(id));
  FlushDestroyed();
}

}  // namespace engine
