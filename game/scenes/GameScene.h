#pragma once
// Start-up component of the level scene: adds the level controller that suits the current level
// mode (the same scene serves every mode).

#include "engine/core/Component.h"

namespace game {

class GameScene : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
