#pragma once
// The consent dialog of the first start, drawn above everything (order 9999). "同意" stores the
// consent and lets the start-up go on; "不同意" ends the game and leaves the dialog up until it
// goes. The privacy link shows 《隐私政策》 (in the system browser when the build has a privacy
// address, else in the game), the terms link 《用户协议》 in the game.
//
// Layout "UI/PrivacyPanel": "Root" with "Text_1" (the consent text), and the buttons
// "Root/Privacy", "Root/Terms", "Root/Yes", "Root/No".

#include <functional>

#include "game/screens/SystemScreens.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class PrivacyPanel : public BasePanel {
  PANFLIP_PANEL(PrivacyPanel)

 public:
  static constexpr int kSortLayer = 9999;

  engine::UIImage* RootImg = nullptr;
  engine::Text* Text_1Txt = nullptr;
  engine::Button* PrivacyBtn = nullptr;
  engine::Button* TermsBtn = nullptr;
  engine::Button* YesBtn = nullptr;
  engine::Button* NoBtn = nullptr;
  // Told the player's answer, after the boot has been told (S0::OnPrivacyAnswer).
  std::function<void(bool)> CloseCB;

  void Awake() override;
  void Init() override;

  void SetCB(std::function<void(bool)> cb) { CloseCB = std::move(cb); }

  void PrivacyBtnCB();
  // 《用户协议》, in the game.
  void TermsBtnCB();
  // Closes the dialog, stores the consent and saves, continues the start-up, then CloseCB(true).
  void YesBtnCB();
  // Asks the game to quit, then CloseCB(false). The dialog stays open.
  void NoBtnCB();
  void CloseBtnCB() override;

  // The question must be answered: the back key does nothing here.
  engine::Button* BackControl() override { return nullptr; }

 private:
};

}  // namespace game
