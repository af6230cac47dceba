#pragma once
// A fourth pool facade of the same shape as Pool_OBJ, for a pool object that carries it. No
// pool object of the game's content does; it is here for effects set up later.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/level/pools/PoolBase.h"

namespace game {

class VFX : public PoolBase<VFX> {
 public:
  static constexpr const char* kPoolName = "VFX";

  static engine::GameObject* GetResources(std::string_view name, engine::GameObject* parent);
  static engine::GameObject* GetResources(std::string_view name);
  // A "Tentacl_UV" under `parent`.
  static engine::GameObject* GetTentacle(engine::GameObject* parent);
  // A "UITip" under the panel container with `info` in its child "Tip/Text", at the UI point
  // under `worldPos`. Needs the UI root's tip host.
  static void ShowTip(const std::string& info, engine::Vec3 worldPos);
};

}  // namespace game
