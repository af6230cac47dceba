#include "game/screens/PrivacyPanel.h"

#include "game/screens/DocumentPanel.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/S0.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void PrivacyPanel::Awake() {
  RootImg = system_screens::Part<engine::UIImage>(gameObject(), "Root", kPanelName);
  Text_1Txt = system_screens::Part<engine::Text>(gameObject(), "Root/Text_1", kPanelName);
  PrivacyBtn = system_screens::Part<engine::Button>(gameObject(), "Root/Privacy", kPanelName);
  TermsBtn = system_screens::Part<engine::Button>(gameObject(), "Root/Terms", kPanelName);
  YesBtn = system_screens::Part<engine::Button>(gameObject(), "Root/Yes", kPanelName);
  NoBtn = system_screens::Part<engine::Button>(gameObject(), "Root/No", kPanelName);
}

void PrivacyPanel::Init() {
  // Before the base, so that the order is in place when the tutorial overlay is lifted.
  SetCurrentSortLayer(kSortLayer);
  BasePanel::Init();
  const engine::Ref<PrivacyPanel> self = this;
  privacy_.Bind(PrivacyBtn, [self] {
    if (self) self->PrivacyBtnCB();
  });
  terms_.Bind(TermsBtn, [self] {
    if (self) self->TermsBtnCB();
  });
  yes_.Bind(YesBtn, [self] {
    if (self) self->YesBtnCB();
  });
  no_.Bind(NoBtn, [self] {
    if (self) self->NoBtnCB();
  });
}

void PrivacyPanel::Close() {
  BasePanel::Close();
  privacy_.Unbind();
  terms_.Unbind();
  yes_.Unbind();
  no_.Unbind();
}

void PrivacyPanel::PrivacyBtnCB() { system_screens::OpenPrivacyPolicy(); }

void PrivacyPanel::TermsBtnCB() { OpenDocument(DocumentPanel::Document::UserAgreement); }

void PrivacyPanel::YesBtnCB() {
  // The panel is gone once the close is applied; keep what is still needed.
  const std::function<void(bool)> cb = CloseCB;
  CloseBtnCB();
  S0::OnPrivacyAnswer(true);
  if (cb) cb(true);
}

void PrivacyPanel::NoBtnCB() {
  S0::OnPrivacyAnswer(false);
  if (CloseCB) CloseCB(false);
}

void PrivacyPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<PrivacyPanel>(true);
}

}  // namespace game
