#pragma once
// One daily task (DayTaskModel): what it counts (TaskType), how far, and what it pays.

#include <optional>
#include <string>

#include "game/config/CurrencyType.h"

namespace game {

struct DayTaskData {
  int Id = 0;
  bool IsSpecial = false;
  std::optional<std::string> Info;
  int TaskType = 0;
  int TargetValue = 0;
  std::optional<std::string> CustomValue;
  CurrencyType RewardType = CurrencyType::Coin;
  std::optional<std::string> RewardNum;

  bool operator==(const DayTaskData&) const = default;
};

}  // namespace game
