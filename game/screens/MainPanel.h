#pragma once
// The home screen: the currency bar, the next main level, and the entries into every other
// screen. It stays open while a main level is played (its middle group hidden), so its bar is
// the bacon counter during play, and every payout in the game flies into that bar through
// ShowCurrency(type, startPos, num, objNum).
//
// Layout "UI/MainPanel":
//   "Currency"                          the bar, with a canvas of its own (drawn above popups
//                                       while a paying screen is open)
//     "Currency1"                       bacon entry (button: opens the bacon box)
//       "Icon", "Num" ("12/30"), "BaconTime" (refill countdown)
//     "Currency2"                       diamond entry, "Currency2/Num", "Currency2/Button/Icon_Add"
//   "Root"                              everything but the bar
//     "Top", "Top/Setting"
//     "Middle"                          the entries; hidden while a level is played
//       "Start", "LevelInfo", "Level", "Skin", "Share" ("Share/ShareTip/ShareNum"), "Year"
//       ("Year/YearNum", "Year/YearInfo"), "DayChallenge", "KingChallenge", "Task", "Rank"
//       ("Rank/RedPoint"), "Reward", "Debug1".."Debug3"
//
// The bar itself is a CurrencyBar, a payout's flying icons a CurrencyFlyIn, and what payouts
// still owe a PayoutLedger; this panel owns all three and forwards its operations on the bar to
// them. A payout still in flight when the home screen closes (or is hidden) is credited at that
// moment, so a reward the player has earned is never lost with the screen. Screens pay their
// rewards through RewardPayout, which lands them here when the home screen is open.

#include <functional>

#include "engine/core/Math.h"
#include "game/config/CurrencyType.h"
#include "game/core/EvtDispatcher.h"
#include "game/screens/CurrencyBar.h"
#include "game/screens/CurrencyFlyIn.h"
#include "game/screens/PayoutLedger.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class MainPanel : public BasePanel {
  PANFLIP_PANEL(MainPanel)

 public:
  // Seconds after Init before the bar takes pointers on its own canvas.
  static constexpr float kInitTopDelay = 0.1f;
  // Shares a day that still earn a reward, and the hint shown for them.
  static constexpr int kRewardedSharesPerDay = 3;
  static constexpr const char* kShareRewardText = "+20";

  // ---- Elements (found at creation) --------------------------------------------------------
  engine::Transform* CurrencyTra = nullptr;
  engine::Transform* RootTra = nullptr;
  engine::Button* Currency1Btn = nullptr;
  engine::UIImage* Currency2Img = nullptr;
  engine::Transform* TopTra = nullptr;
  engine::Transform* MiddleTra = nullptr;
  engine::Text* NumTmp = nullptr;
  engine::UIImage* IconImg = nullptr;
  engine::Text* BaconTimeTmp = nullptr;
  engine::Button* SettingBtn = nullptr;
  engine::Button* Debug1Btn = nullptr;
  engine::Button* Debug2Btn = nullptr;
  engine::Button* Debug3Btn = nullptr;
  engine::Button* StartBtn = nullptr;
  engine::Text* LevelInfoTmp = nullptr;
  engine::Button* LevelBtn = nullptr;
  engine::Transform* RedPointTra = nullptr;
  engine::Button* RankBtn = nullptr;
  engine::Button* RewardBtn = nullptr;
  engine::Button* SkinBtn = nullptr;
  engine::Button* ShareBtn = nullptr;
  engine::Button* YearBtn = nullptr;
  engine::Button* DayChallengeBtn = nullptr;
  engine::Button* KingChallengeBtn = nullptr;
  engine::UIImage* Icon_AddImg = nullptr;
  engine::UIImage* ShareTipImg = nullptr;
  engine::Text* YearNumTmp = nullptr;
  engine::Text* YearInfoTmp = nullptr;
  engine::Text* ShareNumTmp = nullptr;
  // The daily-task entry ("Root/Middle/Task") and the button of the diamond entry
  // ("Currency/Currency2/Button"), wired as the layout asks (see Init); null when it has none.
  engine::Button* TaskBtn = nullptr;
  engine::Button* Currency2AddBtn = nullptr;

  // ---- Lifecycle ---------------------------------------------------------------------------
  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;
  void OnDisable() override;
  // The game is closing: bacon still flying into the bar is credited and saved before the
  // records go.
  void OnApplicationQuit() override;

  // ---- Entries -----------------------------------------------------------------------------
  void SettingBtnCB();
  // Starts the highest unlocked main level, or offers bacon when there is none left.
  void StartBtnCB();
  void LevelBtnCB();
  void RankBtnCB() {}
  void RewardBtnCB() {}
  void SkinBtnCB();
  void ShareBtnCB();
  void YearBtnCB();
  void DayChallengeBtnCB();
  void KingChallengeBtnCB();
  void TaskBtnCB();
  void FightBtnCB() {}
  // The bacon entry: the bacon box (developer runs: +100 bacon).
  void DebugCoin();
  // Developer runs: +10000 diamonds; otherwise nothing.
  void DebugDiamond();
  // Developer runs: skip the current level and close the home screen.
  void Debug1CB();
  void Debug2CB() {}
  void Debug3CB() {}
  void RefreshSign() {}

  // ---- The bar, for other screens -----------------------------------------------------------
  // Draws the bar above popups opened later (order 999).
  void ShowCurrency();
  // Puts the bar back just above the home screen.
  void HideCurrency();
  // Hides / shows everything but the bar.
  void HideOther();
  void ShowOther();
  // The share hint: "+20" while today's shares still earn a reward, else hidden.
  void RefreshShareReward();
  // Where flying icons of `type` land: the bacon entry, the diamond entry, else null.
  engine::Transform* GetCurrencyTra(CurrencyType type) const;

  // Pays `num` of `type` with `objNum` icons flying from the UI point `startPos` into the bar;
  // the amount is credited once, when the icons have landed (see CurrencyFlyIn). Plays the
  // payout's sound.
  void ShowCurrency(CurrencyType type, engine::Vec3 startPos, double num, int objNum);
  // The same without the sound, with `finishCB` run after the credit if the home screen still
  // exists.
  void CreateObjEffect(CurrencyType type, engine::Vec3 pos, double num, std::function<void()> finishCB, int objNum);
  // One icon from `pos` straight to the entry (no burst), then `num` is credited.
  void ShowOneCurrency(engine::Vec3 pos, CurrencyType type, float num);
  // A floating "$ <num>" at the UI point `pos`, above the bar.
  void ShowTip(engine::Vec3 pos, float num);

  // What the payouts flying into the bar still owe, and the flight itself (RewardPayout).
  PayoutLedger& Payouts() { return payouts_; }
  const PayoutLedger& Payouts() const { return payouts_; }
  CurrencyFlyIn& FlyIn() { return flyIn_; }

  // ---- Refreshes ---------------------------------------------------------------------------
  // "Currency<type + 1>/Num" under the bar: the balance, and for bacon "/" and the cap.
  void RefreshCurrencyText(CurrencyType type);
  void OnCurrencyChange(const EvtArgs& args);
  // Every free-update tick: the refill countdown, shown exactly while bacon is below the cap.
  void OnFreeUpdate();
  void InitTop();
  void InitOther();
  void InitLevel();

 protected:
  // Credits the payouts still in flight and takes its event listeners off; the closing save follows.
  void OnClose() override;

 private:
  CurrencyBar bar_;  // made from the elements above at creation
  PayoutLedger payouts_;
  CurrencyFlyIn flyIn_{*this, bar_, payouts_};
  bool listening_ = false;
};

}  // namespace game
