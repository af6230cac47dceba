#include "game/screens/PrivacyPanel.h"

#include "game/screens/DocumentPanel.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/S0.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void PrivacyPanel::Awake() {
  RootImg = CommonExtension::Find<engine::UIImage>(gameObject(), "Root");
  Text_1Txt = CommonExtension::Find<engine::Text>(gameObject(), "Root/Text_1");
  PrivacyBtn = CommonExtension::Find<engine::Button>(gameObject(), "Root/Privacy");
  TermsBtn = CommonExtension::Find<engine::Button>(gameObject(), "Root/Terms");
  YesBtn = CommonExtension::Find<engine::Button>(gameObject(), "Root/Yes");
  NoBtn = CommonExtension::Find<engine::Button>(gameObject(), "Root/No");
}

void PrivacyPanel::Init() {
  // Before the base, so that the order is in place when the tutorial overlay is lifted.
  SetCurrentSortLayer(kSortLayer);
  BasePanel::Init();
  Bind(PrivacyBtn, &PrivacyPanel::PrivacyBtnCB);
  Bind(TermsBtn, &PrivacyPanel::TermsBtnCB);
  Bind(YesBtn, &PrivacyPanel::YesBtnCB);
  Bind(NoBtn, &PrivacyPanel::NoBtnCB);
}

void PrivacyPanel::PrivacyBtnCB() { system_screens::OpenPrivacyPolicy(); }

void PrivacyPanel::TermsBtnCB() { OpenDocument(DocumentPanel::Document::UserAgreement); }

void PrivacyPanel::YesBtnCB() {
  // The panel is gone once the close is applied; keep what is still needed.
  const std::function<void(bool)> cb = CloseCB;
  // With the panel closing first, the start-up that S0 continues does not run under an open
  // dialog.
  CloseBtnCB();
  S0::OnPrivacyAnswer(true);
  if (cb) cb(true);
}

// Calls the member CloseCB directly, without the copy YesBtnCB takes, because the panel is not
// closed on this path. As it stays open, another press reports the refusal again.
void PrivacyPanel::NoBtnCB() {
  S0::OnPrivacyAnswer(false);
  if (CloseCB) CloseCB(false);
}

void PrivacyPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<PrivacyPanel>(true);
}

}  // namespace game
