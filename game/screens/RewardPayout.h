#pragma once
// Paying a reward in currency, for every screen that gives one (finish screen, bacon popups,
// reward popup, share and New Year ladders, daily tasks, sign-in sheet). While the home screen
// is open the reward flies into its currency bar (MainPanel::ShowCurrency) and is credited when
// the icons land; without it the reward is credited to the world at once: it is the player's
// either way.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/config/CurrencyType.h"

namespace game {

class RewardPayout {
 public:
  // How many icons a screen's reward flies into the bar.
  static constexpr int kIcons = 15;

  // Pays `num` of `type`, the icons starting at the UI point `startPos`. `payer` names the
  // screen in the error logged when there is no world to credit. Nothing for 0 or less.
  static void Pay(CurrencyType type, engine::Vec3 startPos, double num, int objNum, const char* payer);
  // A reward with a taken flag: as Pay, and `onCredit` (which sets the flag) runs in the same step
  // as the credit (when the icons land, when the home screen goes first, or at once without
  // one), so a save holds the flag and the money together, never one without the other. While
  // the icons fly IsPaying(key) is true, so the same reward cannot be collected twice meanwhile.
  static void PayKeyed(const std::string& key, CurrencyType type, engine::Vec3 startPos, int num, int objNum,
                       std::function<void()> onCredit, const char* payer);
  // Whether the keyed reward `key` is on its way into the bar (credited soon).
  static bool IsPaying(std::string_view key);
};

}  // namespace game
