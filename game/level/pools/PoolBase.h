#pragma once
// What every pool facade shares: a component beside the engine's ObjectPool on a pool object,
// whose static fields reach that pool from anywhere in the game. Each facade class T has its own
// statics (`pool`, `Tra`, `IsDestroy`) and names itself with `static constexpr const char*
// kPoolName`. The newest pool object of a kind wins; destroying it turns `IsDestroy` on, after
// which spawning returns nothing.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/GameContext.h"

namespace game {

template <class T>
class PoolBase : public engine::Component {
 public:
  // This pool's service in the running game (one per game context).
  static inline ContextValue<PoolBase, engine::ObjectPool*, nullptr> pool;
  // Given-back objects are parked under it.
  static inline ContextValue<PoolBase, engine::Transform*, nullptr> Tra;
  static inline ContextValue<PoolBase, bool, false> IsDestroy;

  // Gives an object back: parked if this pool made it; anything else handed to a pool is done
  // with, so it is destroyed.
  static void RemoveResources(engine::GameObject* object) {
    if (!object || object->IsDestroying()) return;
    if (pool && pool->Owns(object)) {
      pool->Despawn(object);
      return;
    }
    engine::Log::Warning(std::string(T::kPoolName) + ": \"" + object->name() +
                         "\" did not come from this pool; destroyed instead");
    engine::GameObject::Destroy(object);
  }
  static void RemoveResources(engine::Transform* tra) {
    if (tra) RemoveResources(&tra->gameObject());
  }

  void Awake() override {
    own_ = gameObject().template GetComponent<engine::ObjectPool>();
    if (!own_) own_ = gameObject().template AddComponent<engine::ObjectPool>();
    pool = own_;
    Tra = &transform();
    IsDestroy = false;
  }

  void OnDestroy() override {
    if (pool != own_) return;
    pool = nullptr;
    Tra = nullptr;
    IsDestroy = true;
  }

 protected:
  // An instance of `name` under `parent` (null: at the pool); nothing once the pool is gone,
  // or, with `checkDestroy`, while IsDestroy is set.
  static engine::GameObject* Spawn(std::string_view name, engine::GameObject* parent, bool checkDestroy = true) {
    if (checkDestroy && IsDestroy) return nullptr;
    if (!pool) {
      engine::Log::Warning(std::string(T::kPoolName) + " is not set up; \"" + std::string(name) + "\" not spawned");
      return nullptr;
    }
    return pool->Spawn(name, parent);
  }

  static void SetUniformScale(engine::GameObject* object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, scale});
  }

 private:
  engine::ObjectPool* own_ = nullptr;
};

}  // namespace game
