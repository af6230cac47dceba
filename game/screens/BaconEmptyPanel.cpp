#include "game/screens/BaconEmptyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SceneControl.h"
#include "game/level/MainGameControl.h"
#include "game/screens/MainPanel.h"
#include "game/screens/level/GamePanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void BaconEmptyPanel::Init() {
  BaconPopupBase::Init();
  if (!BackBtn) return;
  if (engine::Text* label = CommonExtension::Find<engine::Text>(BackBtn->gameObject(), "Text"))
    label->SetText(MainGameControl::Inst ? kBackHomeText : kLaterText);
}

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
