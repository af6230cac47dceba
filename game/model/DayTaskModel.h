#pragma once
// Today's daily tasks: every row of DayTaskData whose task type the game counts, in table
// order, with its progress in the player record (PlayerInfo::dayTaskInfo). On the first start
// of a new game day the progress starts over, and so does the special task's advertisement
// counter. The game's events feed the counts: Count(type, amount) from the places where a main
// level or the daily challenge is won, bacon is spent or a share gets through, and every
// rewarded advertisement watched to the end (OnFinishRewardVideo), listened to from Init until
// the model is destroyed.

#include <vector>

#include "game/core/EvtDispatcher.h"
#include "game/model/DayTaskItemModel.h"

namespace game {

struct DayTaskInfo;
struct GameConfigurations;
class PlayerModel;

class DayTaskModel {
 public:
  explicit DayTaskModel(PlayerModel& player) : player_(player) {}
  ~DayTaskModel();
  DayTaskModel(const DayTaskModel&) = delete;
  DayTaskModel& operator=(const DayTaskModel&) = delete;

  // Builds the tasks from the tables for game day `gameDay`, starting the saved progress afresh
  // when it belongs to another day, and refreshes the badges.
  void Init(const GameConfigurations& tables, DayTaskInfo& info, int gameDay);

  std::vector<DayTaskItemModel> Items;

  // Counts `amount` towards every task of `type`.
  void Count(DayTaskType type, int amount);
  // Tasks finished and not collected.
  int ReadyCount() const;

  void OnFinishRewardVideo(const EvtArgs& args);

 private:
  PlayerModel& player_;
  bool listening_ = false;
};

}  // namespace game
