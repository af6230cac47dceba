#include "game/screens/features/BoxReward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/CurrencyType.h"
#include "game/level/BaseGameControl.h"
#include "game/model/EvolveModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/util/CommonExtension.h"
#include "game/util/ToolManager.h"

namespace game {

std::string BoxReward::Name() const {
  switch (RewardType) {
    case BoxRewardType::Speed: return "速度";
    case BoxRewardType::EXP: return "经验";
    case BoxRewardType::GameTime: return "时间";
    case BoxRewardType::Coin: return "金币";
  }
  return "";
}

std::string BoxReward::ValueStr() const {
  switch (RewardType) {
    case BoxRewardType::Speed:
    case BoxRewardType::EXP: return "+" + CommonExtension::ToNumString(Value * 100, 0) + "%";
    case BoxRewardType::GameTime:
    case BoxRewardType::Coin: return "+" + CommonExtension::ToNumString(Value, 0);
  }
  return "";
}

std::string BoxReward::Icon() const {
  switch (RewardType) {
    case BoxRewardType::Speed: return "Icon/Attribute/AddMoveSpeedScale";
    case BoxRewardType::EXP: return "Icon/Attribute/AddEXPScale";
    case BoxRewardType::GameTime: return "Icon/Attribute/GameTime";
    case BoxRewardType::Coin: return "Icon/Attribute/Coin";
  }
  return "";
}

BoxReward BoxReward::Draw() {
  std::vector<int> weights(kWeights.begin(), kWeights.end());
  for (size_t type = 0; type < weights.size(); ++type)
    if (!CanPay(static_cast<BoxRewardType>(type))) weights[type] = 0;
  const int index = ToolManager::GetIndexByWeight(weights);
  const BoxRewardType type = index < 0 ? BoxRewardType::Coin : static_cast<BoxRewardType>(index);
  engine::Random& random = engine::Engine::Current().random();
  switch (type) {
    case BoxRewardType::GameTime: return BoxReward(type, static_cast<float>(random.Range(2, 6)));
    case BoxRewardType::Coin: return BoxReward(type, static_cast<float>(random.Range(100, 300)));
    case BoxRewardType::Speed:
    case BoxRewardType::EXP: break;
  }
  return BoxReward(type, random.Range(0.01f, 0.06f));
}

bool BoxReward::CanPay(BoxRewardType type) {
  WorldModel* world = DataContral::CurrentWorld();
  if (!world) return false;
  switch (type) {
    case BoxRewardType::Speed:
    case BoxRewardType::EXP: return world->Evolve != nullptr;
    case BoxRewardType::GameTime: return BaseGameControl::Inst && BaseGameControl::Inst->IsStartGame;
    case BoxRewardType::Coin: return true;
  }
  return false;
}

bool BoxReward::GetReward(int multiple) const {
  const float amount = Value * static_cast<float>(multiple);
  if (!CanPay(RewardType) || multiple < 1 || !std::isfinite(amount) || amount < 0) {
    engine::Log::Error("BoxReward: " + Name() + " " + ValueStr() + " cannot be paid here");
    return false;
  }
  WorldModel& world = *DataContral::CurrentWorld();
  switch (RewardType) {
    case BoxRewardType::Speed: return world.Evolve->AddBonus(EvolveModel::kSpeedBonus, amount);
    case BoxRewardType::EXP: return world.Evolve->AddBonus(EvolveModel::kEXPBonus, amount);
    case BoxRewardType::GameTime: {
      int& clock = BaseGameControl::Inst->GameTime;
      clock = std::max(0, clock - static_cast<int>(std::lround(amount)));
      return true;
    }
    case BoxRewardType::Coin: world.SetCurrency(CurrencyType::Coin, static_cast<int>(std::lround(amount))); return true;
  }
  return false;
}

}  // namespace game
