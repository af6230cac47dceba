#pragma once
// The seven-day sign-in sheet: seven day cells, the days before today greyed, today's cell
// swelling gently, and today's reward paid when the sheet is closed (or its get button
// pressed). Days 1, 3 and 5 pay bacon, 2, 4 and 6 diamonds, day 7 both. Opened by name it shows
// the player's day of the week (the game days counted in sevens); a caller may pick another day
// with Init(day). No player flow opens the sheet (its amounts are far above the bacon cap), only
// the developer panel and tests.
//
// Each day pays once: the claim is recorded in the player record's reward states
// ("SignReward" + day), written with the credit; a claimed day shows its finish mark and a
// second close pays nothing.
//
// Layout "UI/SignPanel" (a dialog): "Root" with "Root/Name", "Root/ADButton", "Root/Get" and
// "Root/List", seven cells (the first "SignItem"), each with "Day", "Current", "Next", "Old",
// "Finish" and "CurrentItem" ("CurrentItem/Icon", "CurrentItem/Num"); the seventh also
// "CurrentItem2/Num" and "CurrentItem3/Num".

#include <array>
#include <string>

#include "game/config/CurrencyType.h"
#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SignPanel : public PopupPanel {
  PANFLIP_PANEL(SignPanel)

 public:
  static constexpr const char* kClaimKey = "SignReward";
  static constexpr int kDays = 7;
  // Today's cell swells from 1.1 to 1.05 and back every 0.5 s (day 7, the wide cell, less).
  static constexpr float kTodayStartScale = 1.1f;
  static constexpr float kTodayScale = 1.05f;
  static constexpr float kDaySevenScale = 1.025f * 1.05f;
  static constexpr float kSwellSeconds = 0.5f;

  engine::Button* ADButtonBtn = nullptr;
  engine::Button* GetBtn = nullptr;
  engine::Transform* ListTra = nullptr;
  engine::Transform* RootTra = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Transform* SignItemTra = nullptr;

  // Today's position in the week, 1 … 7 (0 until Init(day)).
  int Day = 0;
  int Multiple = 1;
  std::array<int, 6> Rewards_1_6{500, 200, 1500, 400, 3000, 600};
  // Day 7: bacon, a card (shown only) and diamonds.
  std::array<int, 3> RewardNum_7{5000, 30, 800};
  int RewardCardID = 103;

  void Awake() override;
  // Binds the buttons and draws the sheet for today's day of the week (DayOfWeek); the owner
  // may draw it for another day with Init(day).
  void Init() override;
  // Draws the sheet for `day`.
  void Init(int day);
  // The sheet's advertisement button has no reward of its own.
  void ADButtonBtnCB() {}
  void GetBtnCB();
  // Pays today's reward (once per day), then closes.
  void CloseBtnCB() override;

  // Whether `day`'s reward was claimed.
  static bool IsClaimed(int day);
  // 1 … 7 from the player's game days (GameInfo::GameDays); 0 before the records are loaded.
  static int DayOfWeek();
  // The currency day `day` (1 … 6) pays.
  static CurrencyType DayCurrency(int day);

 private:
  void PayToday();
};

}  // namespace game
