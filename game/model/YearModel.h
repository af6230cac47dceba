#pragma once
// The New Year ladder of one world: steps opened by the total bacon consumed in that world, and
// the event days left. Whether a step's rewards were taken is kept in the player's reward states
// ("YearNormalReward" + k and "YearProReward" + k, k counted from 1); the badge is the world
// model's (RefreshNewYearRedPoint).

#include <vector>

#include "game/config/YearRewardData.h"

namespace game {

class WorldModel;

class YearModel {
 public:
  explicit YearModel(const WorldModel& world) : world_(world) {}

  // The steps of the ladder: the configuration's table itself, step k at position k − 1.
  const std::vector<YearRewardData>& RewardDataList() const;

  // Whether the step at `index` (from 0) is open: the world has consumed at least its bacon.
  // False for an index the table does not have.
  bool GetState(int index) const;

  // 51 − today's day of the month (50 on the 1st, 20 on the 31st); the month is not looked at.
  int RemainingDay() const;

 private:
  const WorldModel& world_;
};

}  // namespace game
