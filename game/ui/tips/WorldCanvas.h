#pragma once
// A canvas placed in a map that shows numbers as pooled "WorldTip" texts at points of its
// own space. Maps set it up; no flow of the game calls it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/GameContext.h"

namespace engine {
class GameObject;
}

namespace game {

class WorldCanvas : public engine::Component {
 public:
  static constexpr const char* kWorldTipName = "WorldTip";
  // Height above the ground at which the numbers stand, world units.
  static constexpr float kTipHeight = 0.1f;

  static inline ContextPtr<WorldCanvas> Inst;
  // The child "Tip".
  engine::GameObject* Tip = nullptr;

  // Shows `lv` (ToNumString, one decimal) on a pooled "WorldTip" at (pos.x, 0.1, pos.z); nothing
  // for 0. The pooled tip animates and goes back to the pool on its own.
  void ShowTip(engine::Vec3 pos, float lv);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
