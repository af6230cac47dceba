#include "game/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "game/level/DayGameControl.h"
#include "game/level/KingGameControl.h"
#include "game/level/MainGameControl.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace game {

void GameScene::Awake() {
  const WorldModel* world = DataContral::CurrentWorld();
  const LevelType mode = world ? world->levelType : LevelType::Main;
  switch (mode) {
    case LevelType::Main: gameObject().AddComponent<MainGameControl>(); break;
    case LevelType::Day: gameObject().AddComponent<DayGameControl>(); break;
    case LevelType::King: gameObject().AddComponent<KingGameControl>(); break;
  }
}

}  // namespace game
