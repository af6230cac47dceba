#include "game/screens/RewardPanel.h"

#include "engine/ui/Text.h"
#include "game/audio/AudioControl.h"
#include "game/screens/RewardPayout.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void RewardPanel::Awake() {
  engine::GameObject& o = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(o, "Root/ADButton");
  TopTra = CommonExtension::FindObject(o, "Root/Top");
  CloseBtn = CommonExtension::Find<engine::Button>(o, "Root/Close");
  ListTra = CommonExtension::FindObject(o, "Root/Top/List");
  DiamondTra = CommonExtension::FindObject(o, "Root/Top/List/Diamond");
  CoinTra = CommonExtension::FindObject(o, "Root/Top/List/Coin");
  DiamondNumTmp = CommonExtension::Find<engine::Text>(o, "Root/Top/List/Diamond/DiamondNum");
  CoinNumTmp = CommonExtension::Find<engine::Text>(o, "Root/Top/List/Coin/CoinNum");
}

void RewardPanel::Init() {
  PopupPanel::Init();
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX("许多弹窗");
  Bind(ADButtonBtn, &RewardPanel::ADButtonBtnCB);
  Bind(CloseBtn, &RewardPanel::CloseBtnCB);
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

void RewardPanel::CloseBtnCB() {
  if (paid_) return;
  paid_ = true;
  // Where the icons start, read before the popup goes.
  const engine::Vec3 coinAt = CoinTra ? CoinTra->transform().position() : engine::Vec3{};
  const engine::Vec3 diamondAt = DiamondTra ? DiamondTra->transform().position() : engine::Vec3{};
  if (UIRoot::Inst) UIRoot::Inst->Close<RewardPanel>(true);
  RewardPayout::Pay(CurrencyType::Coin, coinAt, Coin, RewardPayout::kIcons, "RewardPanel");
  RewardPayout::Pay(CurrencyType::Diamond, diamondAt, Diamond, RewardPayout::kIcons, "RewardPanel");
}

}  // namespace game
