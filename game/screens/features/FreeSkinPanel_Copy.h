#pragma once
// A second free-skin offer of the same layout and wiring whose advertisement and back buttons
// do nothing. No flow of the game opens it.
//
// Layout "UI/FreeSkinPanel_Copy": as "UI/FreeSkinPanel".

#include "game/screens/features/FreeSkinPanel.h"

namespace game {

class FreeSkinPanel_Copy : public FreeSkinPanel {
  PANFLIP_PANEL(FreeSkinPanel_Copy)

 public:
  void ADButtonBtnCB() override {}
  void BackBtnCB() override {}
  void CloseBtnCB() override;
};

}  // namespace game
