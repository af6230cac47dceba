#include "game/screens/NewRewardPanel.h"

#include "engine/ui/UIImage.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void NewRewardPanel::Awake() {
  RootTra = CommonExtension::FindObject(gameObject(), "Root");
  IconImg = CommonExtension::Find<engine::UIImage>(gameObject(), "Root/Icon");
}

void NewRewardPanel::Init() {
  PopupPanel::Init();
  engine::GameObject* close = gameObject().Find("Root/Close");
  Bind(close ? close->GetComponent<engine::Button>() : nullptr, &NewRewardPanel::CloseBtnCB);
}

void NewRewardPanel::InitIcon(const std::string& image) {
  if (IconImg) IconImg->SetSprite(image);
}

void NewRewardPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<NewRewardPanel>(true);
}

}  // namespace game
