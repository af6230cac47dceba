#pragma once
// Kinds of task: what a daily task counts (DayTaskType) and its text.

#include <optional>
#include <string>

namespace game {

struct TaskTypeData {
  int Id = 0;
  std::optional<std::string> Notes;  // for the designers
  int ImageIndex = 0;
  std::optional<std::string> Info;

  bool operator==(const TaskTypeData&) const = default;
};

}  // namespace game
