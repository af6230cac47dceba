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
// Payouts: ShowCurrency runs a routine on this panel that flies the icons and then credits the
// amount once. A payout still in flight when the home screen closes (or is hidden) is credited
// at that moment instead, so a reward the player has earned is never lost with the screen.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"
#include "game/config/CurrencyType.h"
#include "game/core/EvtDispatcher.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class MainPanel : public BasePanel {
  PANFLIP_PANEL(MainPanel)

 public:
  // The bar's drawing order while a paying screen is open: above popups opened later, below the
  // loading screen (1000).
  static constexpr int kCurrencyTopOrder = 999;
  // Seconds after Init before the bar takes pointers on its own canvas.
  static constexpr float kInitTopDelay = 0.1f;
  // Flying icons: one every kIconInterval seconds (also the wait before the first); the credit
  // follows kCreditExtraSeconds after the last icon's interval.
  static constexpr float kIconInterval = 0.02f;
  static constexpr float kCreditExtraSeconds = 0.5f;
  // Each icon starts at kIconStartScale, turned by up to kIconMaxTurn degrees either way, bursts
  // out by up to kBurstRadius UI units, then flies to the entry, shrinking to kIconEndScale.
  static constexpr float kIconStartScale = 2;
  static constexpr float kIconEndScale = 0.4f;
  static constexpr float kIconMaxTurn = 90;
  static constexpr float kBurstRadius = 150;
  static constexpr float kFlySeconds = 0.5f;
  // The entry swells by this much on every axis when an icon lands.
  static constexpr float kLandPunch = 0.2f;
  static constexpr float kLandPunchSeconds = 0.3f;
  // Shares a day that still earn a reward, and the hint shown for them.
  static constexpr int kRewardedSharesPerDay = 3;
  static constexpr const char* kShareRewardText = "+20";
  static constexpr const char* kPayoutSound = "一堆钱币时";
  static constexpr const char* kIconPoolName = "CurrencyIcon";
  static constexpr const char* kTipPoolName = "UITip";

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

  // How many icons a screen's reward flies into the bar.
  static constexpr int kRewardIcons = 15;
  // Pays `num` of `type` with `objNum` icons flying from the UI point `startPos` into the bar;
  // the amount is credited once, when the icons have arrived (objNum × 0.02 + 0.52 s later).
  void ShowCurrency(CurrencyType type, engine::Vec3 startPos, double num, int objNum);
  // A reward that the screens pay: through the home screen's bar as above when it is open,
  // otherwise credited to the world at once (it is the player's either way). `payer` names the
  // screen in the error logged when there is no world to credit. Nothing for 0 or less.
  static void PayReward(CurrencyType type, engine::Vec3 startPos, double num, int objNum, const char* payer);
  // A reward with a taken flag: as PayReward, and `onCredit` runs in the same step as the
  // credit (when the icons land, when the home screen closes first, or at once without one), so
  // the flag it sets is saved together with the money, never one without the other. While the
  // icons fly, IsPaying(key) is true, so the same reward cannot be collected twice meanwhile.
  static void PayKeyedReward(const std::string& key, CurrencyType type, engine::Vec3 startPos, int num, int objNum,
                             std::function<void()> onCredit, const char* payer);
  // Whether a keyed reward is on its way into the bar (credited soon).
  static bool IsPaying(std::string_view key);
  // The same with `finishCB` run after the credit if the home screen still exists.
  void CreateObjEffect(CurrencyType type, engine::Vec3 pos, double num, std::function<void()> finishCB, int objNum);
  // One icon from `pos` straight to the entry (no burst), then `num` is credited.
  void ShowOneCurrency(engine::Vec3 pos, CurrencyType type, float num);
  // A floating "$ <num>" at the UI point `pos`, above the bar.
  void ShowTip(engine::Vec3 pos, float num);

  // The amount of `type` that payouts have promised and not credited yet.
  double PendingPayout(CurrencyType type) const;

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
  struct Payout {
    uint64_t id = 0;
    CurrencyType type = CurrencyType::Coin;
    double num = 0;
    // Keyed rewards only: the reward's key and what runs with the credit.
    std::string key;
    std::function<void()> onCredit;
  };

  engine::Routine ICreateObjEffect(CurrencyType type, engine::Vec3 pos, uint64_t payout, std::function<void()> finishCB,
                                   int objNum);
  void CreateCoinAnim(CurrencyType type, engine::Vec3 pos, engine::Transform* target);
  // Finishes the entry's running swell and swells it again; its scale ends at 1.
  void PunchTarget(engine::Transform* target, float elasticity);
  // A flying icon under the bar showing the icon of `type`, placed at the UI point `pos`.
  engine::GameObject* SpawnIcon(CurrencyType type, engine::Vec3 pos, float scale);

  uint64_t AddPayout(CurrencyType type, double num, std::string key = {}, std::function<void()> onCredit = nullptr);
  void StartPayout(uint64_t payout, CurrencyType type, engine::Vec3 pos, std::function<void()> finishCB, int objNum);
  // Credits payout `id` if it is still owed; false when it was credited already.
  bool Credit(uint64_t id);
  void CreditAllPayouts();


  std::vector<Payout> payouts_;
  uint64_t lastPayoutId_ = 0;
  bool listening_ = false;
};

}  // namespace game
