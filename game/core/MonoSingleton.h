#pragma once
// A component of which one instance exists, created on first use and kept across scene loads.
// T names itself with `static constexpr const char* kSingletonName`, used for its object.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameContext.h"

namespace game {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The instance: an existing T anywhere in the loaded scenes, else a new persistent object
  // named after T carrying one. OnInit runs once, when the instance is first handed out.
  // Main thread only, like every engine object.
  static T* inst() {
    engine::Ref<T>& m_inst = Instance();
    if (T* existing = m_inst.Get()) return existing;
    T* found = engine::Engine::Current().template FindObjectOfType<T>(true);
    if (!found) {
      engine::GameObject* go = engine::GameObject::Create(T::kSingletonName);
      engine::GameObject::DontDestroyOnLoad(go);
      found = go->AddComponent<T>();
    }
    m_inst = found;
    found->OnInit();
    return found;
  }

  virtual void OnInit() {}

 private:
  // A weak reference, kept in the game context: after the instance is destroyed (end of a test,
  // end of the process) the next call creates a new one instead of handing out a dangling
  // pointer, and the next engine starts without one.
  static engine::Ref<T>& Instance() { return GameContext::Get().Slot<Held>().ref; }
  struct Held {
    engine::Ref<T> ref;
  };
};

}  // namespace game
