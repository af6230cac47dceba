#pragma once
// The engine: owns the scene tree, the clocks, the routines and the subsystems, and runs frames
// in a fixed order:
//   1. input is polled;
//   2. Start for components that have not started;
//   3. fixed steps of 0.02 s of scaled time, as many as needed to catch up (a frame advances
//      game time by at most 1/3 s): FixedUpdate, one physics step with its callbacks, then
//      routines waiting for a fixed step;
//   4. Update, routines waiting for a frame / seconds / a predicate, LateUpdate, tweens,
//      rendering, end-of-frame routines;
//   5. a requested scene load.
// Destruction requested during a phase happens at the end of that phase.
// One engine is current at a time (the last one constructed); static accessors such as
// Time::deltaTime() and GameObject::Create() use it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Resources;
class ComponentRegistry;

struct EngineDef {
  std::unique_ptr<Clock> clock;  // default: SystemClock
  uint64_t seed = 0x5eed;
  std::string contentDir;        // root of Resources paths
};

class Engine {
 public:
  explicit Engine(EngineDef def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  Clock& clock() { return *clock_; }
  Random& random() { return random_; }
  Resources& resources() { return *resources_; }
  ComponentRegistry& registry() { return *registry_; }
  SceneManager& scenes() { return scenes_; }

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  void AddHooks(FrameHooks* hooks);
  void RemoveHooks(FrameHooks* hooks);

  // The engine's one instance of a subsystem (physics, tweens, rendering...), created on first
  // use with T(Engine&) and, when T is a FrameHooks, plugged into the frame loop. Subsystems are
  // destroyed after the scene, in reverse order of creation; each is still found here while its
  // destructor runs, so its teardown may reach itself (the game's context does) or an older one.
  template <class T>
  T& Subsystem() {
    const std::type_index key(typeid(T));
    for (auto& entry : subsystems_)
      if (entry.type == key) return *static_cast<T*>(entry.object);
    auto owned = std::make_unique<T>(*this);
    T* raw = owned.get();
    subsystems_.push_back({key, owned.release(), [](void* p) { delete static_cast<T*>(p); }});
    if constexpr (std::is_base_of_v<FrameHooks, T>) AddHooks(raw);
    return *raw;
  }
  template <class T>
  T* FindSubsystem() const {
    for (const auto& entry : subsystems_)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.object);
    return nullptr;
  }

  // Runs one frame, `realDelta` seconds of real time after the previous one.
  void Frame(double realDelta);
  // Runs one frame with the real time the clock measured since the previous call.
  void FrameFromClock();

  // Application notifications from the platform.
  void NotifyFocus(bool hasFocus);
  void NotifyQuit();
  // The game asks to end (the privacy dialog's "no"); the driver stops after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The scene tree. Roots are in creation order; persistent ones included.
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(std::string_view name) const;
  // The first live component of type T (active objects only unless includeInactive).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // Destroys every non-persistent root at once (used by scene loads).
  void DestroySceneObjects();

 private:
  friend class GameObject;
  friend class Component;

  GameObject* AdoptRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
  void RegisterBehaviour(Component* component) { behaviours_.push_back(component->Id()); }
  void QueueStart(Component* component) { pendingStart_.push_back(component->Id()); }
  void QueueDestroy(Object* target) { pendingDestroy_.push_back(target->Id()); }
  void DestroyNow(Object* target);
  void FlushDestroyed();
  void RunPendingStarts();
  template <class Fn>
  void ForEachBehaviour(Fn fn);

  Engine* previous_ = nullptr;
  TimeState time_;
  std::unique_ptr<Clock> clock_;
  double lastClockSeconds_ = -1;
  Random random_;
  RoutineScheduler routines_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<ComponentRegistry> registry_;
  SceneManager scenes_{*this};
  std::vector<FrameHooks*> hooks_;
  struct SubsystemEntry {
    std::type_index type;
    void* object;  // owned; destroyed by `destroy` in ~Engine
    void (*destroy)(void*);
  };
  std::vector<SubsystemEntry> subsystems_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<ObjectId> behaviours_;  // every component, in creation order
  std::vector<ObjectId> pendingStart_;
  std::vector<ObjectId> pendingDestroy_;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
