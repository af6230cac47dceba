#include "game/core/ReadyScene.h"

#include "engine/core/Log.h"

namespace game {

void ReadyScene::Start() {
  // The home screen opens here once the panel stack exists.
  engine::Log::Info("home scene started");
}

}  // namespace game
