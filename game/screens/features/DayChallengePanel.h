#pragma once
// Today's daily challenge: one map per calendar day, played free of bacon. Locked each new day
// until the player watches one advertisement, then open to play as often as wanted, and marked
// done once won. The pass rate shown is drawn anew on every opening within the day's range.
//
// Layout "UI/DayChallengePanel" (a dialog): "Root" with "Root/ADButton" (an ADButton),
// "Root/Close", "Root/Icon" (the map's picture, or its card with "Root/Icon/LevelNum"),
// "Root/Enter", "Root/Finish", "Root/Info" (rich text) and "Root/Name".

#include <string>

#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

struct DayLevelData;

class DayChallengePanel : public PopupPanel {
  PANFLIP_PANEL(DayChallengePanel)

 public:
  static constexpr const char* kPlacement = "daychallenge";

  engine::Button* ADButtonBtn = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::UIImage* IconImg = nullptr;
  engine::Button* EnterBtn = nullptr;
  engine::Button* FinishBtn = nullptr;
  engine::Text* InfoTmp = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;

  // "实时通关率：<color=#fe0707>" + a rate drawn uniformly in [Value[0], Value[1]] with two
  // decimals + "%". A range given high to low is read low to high; a row without two bounds
  // shows the one it has (or 0).
  static std::string PassRateText(const DayLevelData& data);

  void Awake() override;
  void Init() override;
  // The map's picture, a fresh pass rate, then the state.
  void Refresh();
  // Exactly one of the advertisement (−1, locked today), enter (0, open) and finish (1, won
  // today) buttons; none for any other state.
  void RefreshState();
  // One advertisement opens today's challenge.
  void ADButtonBtnCB();
  // Closes the dialog and plays today's map in the daily mode.
  void EnterBtnCB();
  // The challenge is done for today; the button is only its badge.
  void FinishBtnCB() {}
  void CloseBtnCB() override;

 private:
};

}  // namespace game
