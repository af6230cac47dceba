/*
 * Reads the New Year ladder from the configuration and compares it with the world's consumed
 * bacon, storing no progress of its own.
 */
#include "game/model/YearModel.h"

#include "engine/core/Engine.h"
#include "game/config/GameConfigurations.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace game {

const std::vector<YearRewardData>& YearModel::RewardDataList() const { return DataContral::ExcleData().m_YearRewardData; }

bool YearModel::GetState(int index) const {
  const auto& steps = RewardDataList();
  if (index < 0 || static_cast<size_t>(index) >= steps.size()) return false;
  // A step of 50 bacon is closed at 49 and open at 50.
  return world_.ConsumeBaconNum() >= steps[static_cast<size_t>(index)].BaconNum;
}

int YearModel::RemainingDay() const { return 51 - engine::Engine::Current().clock().LocalNow().Day(); }

}  // namespace game
