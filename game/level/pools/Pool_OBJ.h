#pragma once
// The pool of general objects: floating texts ("UITip"), flying currency icons
// ("CurrencyIcon"), world tips ("WorldTip") and spare tentacles ("Tentacl_UV"). Boot creates it
// from "Pool/Pool_OBJ"; it survives scene loads.

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/pools/PoolBase.h"

namespace game {

class Pool_OBJ : public PoolBase<Pool_OBJ> {
 public:
  static constexpr const char* kPoolName = "Pool_OBJ";

  // Spare "Tentacl_UV" objects, parked far out of sight rather than given back.
  static inline ContextValue<struct Tentacles, std::deque<engine::Ref<engine::GameObject>>> TentacleQueue;

  // `name` under `parent` (null: at the pool).
  static engine::GameObject* GetResources(std::string_view name, engine::GameObject* parent = nullptr);
  // `name` at the pool, scaled to `scale` on every axis.
  static engine::GameObject* GetResources(std::string_view name, float scale);

  // A floating text rising from the UI point under `worldPos`, scaled to `scale`. Needs the UI
  // root's tip host; nothing is shown without it.
  static void ShowTip(const std::string& info, engine::Vec3 worldPos, float scale);
  // A "UITip" under the panel container, for the caller to set up; null without a tip host.
  static engine::GameObject* GetUITip();

  // A spare tentacle, spawned when none is queued.
  static engine::GameObject* GetTentacle();
  // Moves the tentacle far away, (0, 10000, 0), and queues it as spare.
  static void RemoveTentacle(engine::GameObject* tentacle);

  void OnDestroy() override;
};

}  // namespace game
