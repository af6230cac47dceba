#pragma once
// Main-task progress of the player record. Created and saved with the player; no running
// feature changes it.

#include <string_view>
#include <vector>

#include "game/persistence/SaveRecord.h"
#include "game/persistence/TaskProgress.h"

namespace game {

struct TaskInfo final : SaveRecord<TaskInfo> {
  static constexpr std::string_view TypeName = "TaskInfo";

  std::vector<TaskProgress> currentTasks;
  bool IsTaskAllFinish = false;

  template <class V>
  void Fields(V& v) {
    v.Field("currentTasks", currentTasks);
    v.Field("IsTaskAllFinish", IsTaskAllFinish);
  }
};

}  // namespace game
