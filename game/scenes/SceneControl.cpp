#include "game/scenes/SceneControl.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/LoadPanel.h"
#include "game/ui/core/UIRoot.h"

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
  if (showLoad && UIRoot::Inst) {
    if (LoadPanel* load = UIRoot::Inst->Add<LoadPanel>()) load->Show(1.5f, nullptr);
  }
  LoadByName(sceneType);
}

void SceneControl::LoadSceneFast(SceneType sceneType, LevelType levelType, Action cb) {
  SetWorldLevelType(levelType);
  SceneStartCB = std::move(cb);
  if (!UIRoot::Inst) {
    LoadByName(sceneType);
    return;
  }
  // Opaque at once, then the load, then the mask fades away over the new scene.
  UIRoot::Inst->SetMask(1, 0, [sceneType] {
    LoadByName(sceneType);
    if (UIRoot::Inst) UIRoot::Inst->SetMask(0, 0.5f, nullptr);
  });
}

void SceneControl::ConsumeSceneStartCB() {
  if (!SceneStartCB) return;
  Action cb = std::move(SceneStartCB);
  SceneStartCB = nullptr;
  cb();
}

}  // namespace game
