#pragma once
// The main-task chain (carried in the file; no feature reads it yet).

#include <optional>
#include <string>

namespace game {

struct TaskData {
  int Id = 0;
  int TaskType = 0;  // a TaskTypeData Id
  int TargetValue = 0;
  std::optional<std::string> CustomValue;
  int RewardType = 0;  // a CurrencyType number
  std::optional<std::string> RewardNum;

  bool operator==(const TaskData&) const = default;
};

}  // namespace game
