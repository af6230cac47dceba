#include "game/screens/level/DeathPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"

namespace game {

void DeathPanel::Awake() {
  engine::GameObject& self = gameObject();
  AddTimeBtn = CommonExtension::Find<engine::Button>(self, "Root/AddTime");
  RootImg = CommonExtension::Find<engine::UIImage>(self, "Root");
  TimeTmp = CommonExtension::Find<engine::Text>(self, "Root/Time");
  CloseBtn = CommonExtension::Find<engine::Button>(self, "Root/Close");
}

void DeathPanel::Init() {
  PopupPanel::Init();
  Bind(AddTimeBtn, [this] { AddTimeBtnCB(); });
  Bind(CloseBtn, [this] { CloseBtnCB(); });
}

void DeathPanel::Init(std::function<void(bool)> cb) { FinishCB = std::move(cb); }

void DeathPanel::OnClose() { Report(); }

void DeathPanel::Report() {
  // Taken out first: the caller may open another dialog, or close this one, from its callback.
  std::function<void(bool)> cb = std::move(FinishCB);
  // A moved-from std::function has an unspecified state, so it is cleared explicitly.
  FinishCB = nullptr;
  if (cb) cb(Result);
}

void DeathPanel::CloseBtnCB() {
  Report();
  if (UIRoot::Inst) UIRoot::Inst->Close<DeathPanel>(true);
}

void DeathPanel::AddTimeBtnCB() {
  StopAllCoroutines();
  ADButton* ad = AddTimeBtn ? AddTimeBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("DeathPanel: \"Root/AddTime\" carries no ADButton; no extra time can be offered");
    return;
  }
  // The answer can arrive after the dialog is gone, so the callback holds a Ref instead of a bare
  // this.
  const engine::Ref<DeathPanel> self = this;
  ad->ShowRewardAD(kPlacement, [self](bool paid) {
    // Closed meanwhile: its caller has had its answer already.
    DeathPanel* panel = self.Get();
    if (!panel) return;
    // Must be set before CloseBtnCB, whose Report reads it; an unpaid answer leaves it as it was.
    if (paid) panel->Result = true;
    panel->CloseBtnCB();
  });
}

}  // namespace game
