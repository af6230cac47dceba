#include "game/screens/BaconPopupBase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/RewardPayout.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"

namespace game {

void BaconPopupBase::Awake() {
  engine::GameObject& self = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(self, "Root/ADButton");
  RootImg = CommonExtension::Find<engine::UIImage>(self, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(self, "Root/Name");
  BackBtn = CommonExtension::Find<engine::Button>(self, "Root/Back");
  InfoTmp = CommonExtension::Find<engine::Text>(self, "Root/Info");
}

void BaconPopupBase::Init() {
  PopupPanel::Init();
  Bind(ADButtonBtn, &BaconPopupBase::ADButtonBtnCB);
  Bind(BackBtn, &BaconPopupBase::BackBtnCB);
}

void BaconPopupBase::ADButtonBtnCB() {
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error(gameObject().name() + ": \"Root/ADButton\" carries no ADButton; no advertisement can be asked for");
    return;
  }
  // The answer can arrive after the popup is destroyed, so the callback holds a Ref instead of
  // this. The reward is paid even then, with the icons starting at the UI root's position, or at
  // zero without a root.
  const engine::Ref<BaconPopupBase> self = this;
  ad->ShowRewardAD(Placement(), [self](bool paid) {
    if (!paid) return;
    BaconPopupBase* popup = self.Get();
    engine::Vec3 from = UIRoot::Inst ? UIRoot::Inst->transform().position() : engine::Vec3{};
    if (popup && popup->ADButtonBtn) from = popup->ADButtonBtn->transform().position();
    PayReward(from);
    if (popup) popup->CloseBtnCB();
  });
}

void BaconPopupBase::PayReward(engine::Vec3 from) {
  RewardPayout::Pay(CurrencyType::Coin, from, kRewardBacon, RewardPayout::kIcons, "BaconPopup");
}

}  // namespace game
