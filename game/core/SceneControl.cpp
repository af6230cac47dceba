#include "game/core/SceneControl.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/persistence/DataContral.h"
#include "game/model/WorldModel.h"

namespace game {
namespace {

void SetWorldLevelType(LevelType levelType) {
  if (WorldModel* world = DataContral::CurrentWorld()) world->SetLevelType(levelType);
}

void LoadByName(SceneType sceneType) {
  engine::Engine::Current().scenes().LoadScene(std::string(SceneName(sceneType)));
}

}  // namespace

void SceneControl::LoadScene(SceneType sceneType, LevelType levelType, bool showLoad, Action cb) {
  SceneStartCB = std::move(cb);
  SetWorldLevelType(levelType);
  (void)showLoad;  // the loading screen is opened here once the panel stack exists
  LoadByName(sceneType);
}

void SceneControl::LoadSceneFast(SceneType sceneType, LevelType levelType, Action cb) {
  SetWorldLevelType(levelType);
  SceneStartCB = std::move(cb);
  LoadByName(sceneType);
}

void SceneControl::ConsumeSceneStartCB() {
  if (!SceneStartCB) return;
  // Taken out before the call, so a callback that requests another load can store its own
  // successor without having it wiped afterwards.
  Action cb = std::move(SceneStartCB);
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
  SceneStartCB = nullptr;
  cb();
}

}  // namespace game
