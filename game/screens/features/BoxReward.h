#pragma once
// One slot-machine reward: a kind and an amount (a fraction for the speed and experience
// bonuses, whole seconds or bacon otherwise), with the name, amount text and icon the reward
// screens show.
//
// Paying: bacon goes to the world's balance, the bonuses to the world's attributes
// (EvolveModel), and time comes off the running level's clock (a faster time on the finish
// screen). A kind that cannot be paid where the machine is opened (time outside a level) is
// never put on the ring (CanPay).

#include <array>
#include <string>

#include "game/screens/features/BoxRewardType.h"

namespace game {

class BoxReward {
 public:
  // Draw weights of Speed, EXP, GameTime and Coin.
  static constexpr std::array<int, 4> kWeights{100, 100, 100, 300};

  explicit BoxReward(BoxRewardType type) : RewardType(type) {}
  BoxReward(BoxRewardType type, float value) : RewardType(type), Value(value) {}

  BoxRewardType RewardType;
  float Value = 0;

  void SetValue(float value) { Value = value; }

  // "速度", "经验", "时间", "金币"; empty for any other kind.
  std::string Name() const;
  // "+5%" for the bonuses, "+3" or "+120" for time and bacon.
  std::string ValueStr() const;
  // The icon's resource path ("Icon/Attribute/Coin"); empty for any other kind.
  std::string Icon() const;
  float IconSize() const { return RewardType == BoxRewardType::Coin ? 0.7f : 1.0f; }

  // One reward as the slot machine draws it: a kind by kWeights among those that can be paid
  // here (Coin when none can), then its amount: 2 to 5 s of time, 100 to 299 bacon, a bonus of
  // 0.01 to 0.06.
  static BoxReward Draw();

  // Whether this kind can be paid now: a world for everything, a level being played for time.
  static bool CanPay(BoxRewardType type);
  // Pays `multiple` times the reward; false (nothing paid, logged) when it cannot be paid now.
  // The caller saves the game once all rewards of a pick are paid.
  bool GetReward(int multiple) const;
};

}  // namespace game
