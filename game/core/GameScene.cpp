#include "game/core/GameScene.h"

#include "engine/core/Log.h"

namespace game {

void GameScene::Awake() {
  // The controller for the current level mode is added here once level play exists.
  engine::Log::Info("level scene started");
}

}  // namespace game
