#include "game/screens/level/SkipPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/screens/level/InLevelScreens.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"

namespace game {

void SkipPanel::Awake() {
  engine::GameObject& self = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(self, "Root/ADButton");
  RootImg = CommonExtension::Find<engine::UIImage>(self, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(self, "Root/Name");
  BackBtn = CommonExtension::Find<engine::Button>(self, "Root/Back");
  InfoTmp = CommonExtension::Find<engine::Text>(self, "Root/Info");
}

void SkipPanel::Init() {
  PopupPanel::Init();
  Bind(ADButtonBtn, [this] { ADButtonBtnCB(); });
  Bind(BackBtn, [this] { BackBtnCB(); });
}

void SkipPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<SkipPanel>(true);
}

// Shares CloseBtnCB, so both ways of declining close the offer alike.
void SkipPanel::BackBtnCB() { CloseBtnCB(); }

// Needs an ADButton on the same object as the button; without one the press is logged and the
// offer stays open.
void SkipPanel::ADButtonBtnCB() {
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("SkipPanel: \"Root/ADButton\" carries no ADButton; the skip cannot be offered");
    return;
  }
  // No capture of this: SkipLevel works through UIRoot, so the answer can arrive after the panel
  // has closed.
  ad->ShowRewardAD(kPlacement, [](bool paid) {
    if (paid) InLevelScreens::SkipLevel();
  });
}

}  // namespace game
