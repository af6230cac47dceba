#pragma once
// A currency reward popup: the amounts of bacon and diamonds won, paid when it is closed with
// the flying-icon animation into the home screen's currency bar (bacon first).
//
// Layout "UI/RewardPanel": "BackGround", "Root" with "ADButton", "Close", "Top", "Top/List",
// "Top/List/Coin" and "Top/List/Diamond" (each with its amount "CoinNum" / "DiamondNum").

#include "game/screens/SystemScreens.h"
#include "game/ui/core/PopupPanel.h"

namespace engine {
class Text;
}

namespace game {

class RewardPanel : public PopupPanel {
  PANFLIP_PANEL(RewardPanel)

 public:
  engine::Button* ADButtonBtn = nullptr;
  engine::GameObject* TopTra = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::GameObject* ListTra = nullptr;
  engine::GameObject* DiamondTra = nullptr;
  engine::GameObject* CoinTra = nullptr;
  engine::Text* DiamondNumTmp = nullptr;
  engine::Text* CoinNumTmp = nullptr;
  // The amounts to pay on close; 0 or less pays nothing and hides the entry.
  double Coin = 0;
  double Diamond = 0;

  void Awake() override;
  // The popup's set-up, its sound, and the two buttons.
  void Init() override;
  // Shows both amounts.
  void Init(double coin, double diamond);

  // The advertisement button offers nothing yet.
  void ADButtonBtnCB() {}
  // Closes the popup, then pays each positive amount from its entry.
  void CloseBtnCB() override;

 private:
  // Paid once: a second close path (the backdrop) must not pay again.
  bool paid_ = false;
};

}  // namespace game
