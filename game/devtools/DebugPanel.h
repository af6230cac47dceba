#pragma once
// The developer panel (F12 in --dev runs): bacon for testing, any map played at once, any panel
// of the game opened by its class name (the same list --open-panel knows, so every registered
// panel appears), either tutorial script started over the current screen, and a reset of the
// records behind a confirmation. Five taps on the title give a one-time gift per player
// (DebugBtn).
//
// Layout "UI/DebugPanel": "Close"; "Root/Title" (a DebugBtn); "Root/AddCoin", "Root/AddDiamond";
// "Root/Map" with "Minus", "Num", "Plus", "Play" and "Clear"; "Root/Panels" (a scroll view whose
// "Viewport/Content/PanelItem" is the hidden template of one panel button, its label "Text");
// "Root/Tutorials" (a row whose hidden "TutorialItem" is the template of one script's button,
// shown with its caption "Root/TutorialCaption" once filled); "Root/Reset" and the confirmation "Root/Confirm" with "Yes" and "No".

#include <string>
#include <vector>

#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DebugBtn;

class DebugPanel : public BasePanel {
  PANFLIP_PANEL(DebugPanel)

 public:
  static constexpr int kAddCoin = 100000;
  static constexpr int kAddDiamond = 1000;

  engine::Button* CloseBtn = nullptr;
  engine::Button* AddCoinBtn = nullptr;
  engine::Button* AddDiamondBtn = nullptr;
  engine::Button* MinusBtn = nullptr;
  engine::Button* PlusBtn = nullptr;
  engine::Button* PlayBtn = nullptr;
  engine::Button* ClearBtn = nullptr;
  engine::Text* MapNumTxt = nullptr;
  engine::GameObject* PanelItemTra = nullptr;
  engine::GameObject* TutorialItemTra = nullptr;
  engine::Button* ResetBtn = nullptr;
  engine::GameObject* ConfirmTra = nullptr;
  engine::Button* YesBtn = nullptr;
  engine::Button* NoBtn = nullptr;
  DebugBtn* TitleBtn = nullptr;

  // The maps the level tables name (main, daily and king), ascending.
  std::vector<int> MapIDs;
  // The map the play button starts.
  int SelectMap = 1;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;

  void AddCoinBtnCB();
  // 1000 bacon, like the button above it (the currency is bacon too).
  void AddDiamondBtnCB();
  // Steps the map choice through MapIDs.
  void MapStepBtnCB(int step);
  void PlayBtnCB();
  void ClearBtnCB();
  // Closes this panel and opens the panel of class `name`; false when there is none.
  bool OpenPanelBtnCB(const std::string& name);
  // Closes this panel and starts the tutorial script `name`; false when it cannot start (another
  // one runs, or there is no such script).
  bool TutorialBtnCB(const std::string& name);
  void ResetBtnCB();
  // Fresh records are written, then the game quits: the running game still holds the old
  // state, and the next start begins from the reset.
  void ConfirmResetBtnCB();

 protected:
  void OnClose() override;

 private:
  void BuildPanelList();
  void BuildTutorialList();
  void RefreshMap();
  void PayGift();

  engine::UIEvent<>::ListenerId giftListener_{};
};

}  // namespace game
