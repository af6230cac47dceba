#pragma once
// One step of the New Year ladder (step k is row k-1), opened by the bacon consumed.

#include <vector>

#include "game/config/BaseRewardType.h"

namespace game {

struct YearRewardData {
  int ID = 0;
  int BaconNum = 0;  // consumed bacon at which the step opens
  // Free reward. Values: Coin [amount]; Skin [BaseSkinType value, skin id].
  BaseRewardType NormalType = BaseRewardType::Coin;
  std::vector<int> NormalValue;
  // Reward for one rewarded advertisement, values read the same way.
  BaseRewardType ProType = BaseRewardType::Coin;
  std::vector<int> ProValue;

  bool operator==(const YearRewardData&) const = default;
};

}  // namespace game
