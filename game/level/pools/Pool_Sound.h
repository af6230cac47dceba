#pragma once
// The pool of sound objects ("SFX_Once", "SFX_Single", "SFX_Loop"), used by the sound service
// only. Boot creates it from "Pool/Pool_Sound"; it keeps itself across scene loads.

#include <string_view>

#include "game/level/pools/PoolBase.h"

namespace game {

class Pool_Sound : public PoolBase<Pool_Sound> {
 public:
  static constexpr const char* kPoolName = "Pool_Sound";

  // A sound object at the pool; nothing while IsDestroy is set.
  static engine::GameObject* GetResources(std::string_view name);
  // The same without looking at IsDestroy (still nothing once the pool itself is gone).
  static engine::GameObject* ShowSound(std::string_view name);

  void Awake() override;
};

}  // namespace game
