/*
 * Drives the popup for a won skin: Awake finds the layout parts, Init hooks the close button, and
 * InitIcon, called separately by the opener, supplies the picture.
 */
#include "game/screens/NewRewardPanel.h"

#include "engine/ui/UIImage.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void NewRewardPanel::Awake() {
  RootTra = system_screens::Child(gameObject(), "Root", kPanelName);
  IconImg = system_screens::Part<engine::UIImage>(gameObject(), "Root/Icon", kPanelName);
}

void NewRewardPanel::Init() {
  PopupPanel::Init();
  const engine::Ref<NewRewardPanel> self = this;
  engine::GameObject* close = gameObject().Find("Root/Close");
  // A layout without "Root/Close" binds null here. The listener tests the Ref first, so a click
  // arriving after the panel has gone does nothing.
  close_.Bind(close ? close->GetComponent<engine::Button>() : nullptr, [self] {
    if (self) self->CloseBtnCB();
  });
}

void NewRewardPanel::Close() {
  PopupPanel::Close();
  close_.Unbind();
}

void NewRewardPanel::InitIcon(const std::string& image) {
  if (IconImg) IconImg->SetSprite(image);
}

void NewRewardPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<NewRewardPanel>(true);
}

}  // namespace game
