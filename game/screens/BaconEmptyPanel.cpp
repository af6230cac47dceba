#include "game/screens/BaconEmptyPanel.h"

#include "game/core/SceneControl.h"
#include "game/level/MainGameControl.h"
#include "game/screens/MainPanel.h"
#include "game/screens/level/GamePanel.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void BaconEmptyPanel::BackBtnCB() {
  CloseBtnCB();
  if (!MainGameControl::Inst || !UIRoot::Inst) return;
  UIRoot::Inst->Close<GamePanel>(true);
  UIRoot::Inst->Close<MainPanel>(true);
  SceneControl::LoadSceneFast(SceneType::ReadyScene, LevelType::Main, nullptr);
}

void BaconEmptyPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<BaconEmptyPanel>(true);
}

}  // namespace game
