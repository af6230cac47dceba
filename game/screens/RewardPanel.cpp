/*
 * Shows the bacon and diamonds won and pays them when the popup is closed. The opener calls
 * Init(coin, diamond) to supply the amounts; the Init without parameters only prepares the popup,
 * its sound and its buttons. Both amounts stay in Coin and Diamond until CloseBtnCB hands them to
 * PayReward.
 */
#include "game/screens/RewardPanel.h"

#include "engine/ui/Text.h"
#include "game/audio/AudioControl.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void RewardPanel::Awake() {
  using system_screens::Child;
  using system_screens::Part;
  engine::GameObject& o = gameObject();
  ADButtonBtn = Part<engine::Button>(o, "Root/ADButton", kPanelName);
  TopTra = Child(o, "Root/Top", kPanelName);
  CloseBtn = Part<engine::Button>(o, "Root/Close", kPanelName);
  ListTra = Child(o, "Root/Top/List", kPanelName);
  DiamondTra = Child(o, "Root/Top/List/Diamond", kPanelName);
  CoinTra = Child(o, "Root/Top/List/Coin", kPanelName);
  DiamondNumTmp = Part<engine::Text>(o, "Root/Top/List/Diamond/DiamondNum", kPanelName);
  CoinNumTmp = Part<engine::Text>(o, "Root/Top/List/Coin/CoinNum", kPanelName);
}

void RewardPanel::Init() {
  PopupPanel::Init();
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX("许多弹窗");
  const engine::Ref<RewardPanel> self = this;
  ad_.Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  close_.Bind(CloseBtn, [self] {
    if (self) self->CloseBtnCB();
  });
}

void RewardPanel::Init(double coin, double diamond) {
  Coin = coin;
  Diamond = diamond;
  // Only the label is narrowed to float, which is exact for whole numbers up to 16777216: 16777217
  // would read as 16777216, while Coin keeps the full value for the payment.
  if (CoinNumTmp) CoinNumTmp->SetText(CommonExtension::ToNumString(static_cast<float>(coin), 0));
  if (DiamondNumTmp) DiamondNumTmp->SetText(CommonExtension::ToNumString(static_cast<float>(diamond), 0));
  if (CoinTra) CoinTra->SetActive(coin > 0);
  if (DiamondTra) DiamondTra->SetActive(diamond > 0);
}

void RewardPanel::Close() {
  PopupPanel::Close();
  ad_.Unbind();
  close_.Unbind();
}

void RewardPanel::CloseBtnCB() {
  if (paid_) return;
  paid_ = true;
  // Where the icons start, read before the popup goes.
  const engine::Vec3 coinAt = CoinTra ? CoinTra->transform().position() : engine::Vec3{};
  // An entry missing from the layout gives the zero vector as the starting point, so its amount is
  // still passed on to PayReward.
  const engine::Vec3 diamondAt = DiamondTra ? DiamondTra->transform().position() : engine::Vec3{};
  if (UIRoot::Inst) UIRoot::Inst->Close<RewardPanel>(true);
  system_screens::PayReward(CurrencyType::Coin, coinAt, Coin);
  system_screens::PayReward(CurrencyType::Diamond, diamondAt, Diamond);
}

}  // namespace game
