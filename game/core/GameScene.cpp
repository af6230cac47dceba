#include "game/core/GameScene.h"

#include "engine/core/GameObject.h"
#include "game/level/DayGameControl.h"
#include "game/level/KingGameControl.h"
#include "game/level/LevelTape.h"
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
  // Every level is taped, so that the finish screen can render it again as a clip.
  gameObject().AddComponent<LevelTape>();
}

}  // namespace game
