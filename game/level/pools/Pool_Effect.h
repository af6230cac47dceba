#pragma once
// The pool of particle effects. Boot creates it from "Pool/Pool_Effect"; it survives scene
// loads. Effects give themselves back with a ParticleDestroySelf.

#include <string_view>

#include "game/level/pools/PoolBase.h"

namespace game {

class Pool_Effect : public PoolBase<Pool_Effect> {
 public:
  static constexpr const char* kPoolName = "Pool_Effect";

  // `name` under `parent` (null: at the pool), scaled to `scale` on every axis.
  static engine::GameObject* GetResources(std::string_view name, engine::GameObject* parent, float scale);
  static engine::GameObject* GetResources(std::string_view name, float scale);
};

}  // namespace game
