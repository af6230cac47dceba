#pragma once
// Kinds of task (carried in the file; no feature reads them yet).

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
