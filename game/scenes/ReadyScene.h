#pragma once
// Start-up component of the home scene: opens the home screen at its first frame.

#include "engine/core/Component.h"

namespace game {

class ReadyScene : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
