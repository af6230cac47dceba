#pragma once
// Today's daily tasks in the player record: the game day they belong to and each task's
// progress. A record from another game day is started afresh (DayTaskModel). Saves from before
// the daily tasks have none: they load with game day 0, which is no day, so the tasks start anew.

#include <string_view>
#include <vector>

#include "game/persistence/SaveRecord.h"

namespace game {

// One task of the day, by its DayTaskData id. Stored as a plain value: the list is replaced
// whole on load, and a member missing from the stored form reads as 0 or false.
struct DayTaskProgress {
  int Id = 0;
  int Progress = 0;
  bool IsGetReward = false;

  template <class V>
  void Fields(V& v) {
    v.Field("Id", Id);
    v.Field("Progress", Progress);
    v.Field("IsGetReward", IsGetReward);
  }
};

struct DayTaskInfo final : SaveRecord<DayTaskInfo> {
  static constexpr std::string_view TypeName = "DayTaskInfo";

  // GameInfo::GameDays of the day these tasks are for; 0 = none yet.
  int GameDay = 0;
  std::vector<DayTaskProgress> Tasks;

  template <class V>
  void Fields(V& v) {
    v.Field("GameDay", GameDay);
    v.Field("Tasks", Tasks);
  }
};

}  // namespace game
