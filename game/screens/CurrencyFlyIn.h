#pragma once
// A payout flying into the currency bar. Its icons burst out from where the reward was won, one
// every 0.02 s, and fly to the entry of their currency, which swells as each lands; the amount is
// credited once when they have landed, 2 × objNum × 0.02 + 0.52 s after the start (1.12 s for the
// usual 15 icons), not a unit per icon.
//
// The routines run on the home screen (the owner), so they stop with it; what they owe is kept
// in the PayoutLedger, which the home screen credits when it goes first.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/config/CurrencyType.h"
#include "game/screens/PayoutLedger.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CurrencyBar;

class CurrencyFlyIn {
 public:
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
  static constexpr const char* kIconPoolName = "CurrencyIcon";
  static constexpr const char* kPayoutSound = "一堆钱币时";

  // `owner` runs the routines and outlives this; `bar` and `payouts` belong to it too.
  CurrencyFlyIn(engine::Component& owner, CurrencyBar& bar, PayoutLedger& payouts)
      : owner_(owner), bar_(bar), payouts_(payouts) {}

  // The sound of a pile of coins that goes with a payout.
  static void PlaySound();
  // Flies `objNum` icons of `type` from the UI point `pos` and then credits `payout` (already in
  // the ledger), then runs `finishCB` if the owner still exists. On a hidden owner no routine
  // can run: the payout is credited at once.
  void Fly(PayoutLedger::Id payout, CurrencyType type, engine::Vec3 pos, std::function<void()> finishCB, int objNum);
  // One icon straight from `pos` to the entry (no burst, scale 1), then `payout` is credited.
  void FlyOne(PayoutLedger::Id payout, engine::Vec3 pos, CurrencyType type);

 private:
  engine::Routine IFly(CurrencyType type, engine::Vec3 pos, PayoutLedger::Id payout, std::function<void()> finishCB,
                       int objNum);
  void CreateCoinAnim(CurrencyType type, engine::Vec3 pos, engine::Transform* target);
  // Finishes the entry's running swell and swells it again; its scale ends at 1.
  static void PunchTarget(engine::Transform* target, float elasticity);
  // A flying icon under the bar showing the icon of `type`, placed at the UI point `pos`.
  engine::GameObject* SpawnIcon(CurrencyType type, engine::Vec3 pos, float scale);

  engine::Component& owner_;
  CurrencyBar& bar_;
  PayoutLedger& payouts_;
};

}  // namespace game
