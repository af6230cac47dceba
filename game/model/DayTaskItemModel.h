#pragma once
// One of today's daily tasks: its table row (DayTaskData), its saved progress and the
// operations the task list's rows use. Progress counts up to the row's TargetValue; the task is
// finished there, and its reward is paid once. Every change raises OnRefreshDayTaskUI [int
// Index] and refreshes the task's badge "Root|DayTask|<Index>" (1 while finished and not
// collected).

#include <string>

#include "engine/core/Math.h"
#include "game/config/CurrencyType.h"
#include "game/config/DayTaskData.h"

namespace game {

struct DayTaskProgress;

// What a task counts, by the TaskType column of DayTaskData (names in TaskTypeData).
enum class DayTaskType : int {
  WinMainLevel = 1,   // main levels won
  ConsumeBacon = 2,   // bacon spent on pieces
  WatchAD = 3,        // rewarded advertisements watched to the end
  WinDayChallenge = 4,  // the daily challenge won
  Share = 5,          // shares that got through
};

// Whether `type` is a task type the game counts.
bool IsCountedDayTaskType(int type);

class DayTaskItemModel {
 public:
  // The special task finishes early after this many advertisements.
  static constexpr int kSpecialAdsNeeded = 3;
  static constexpr const char* kSpecialCounter = "SpecialTask";

  DayTaskItemModel(int index, DayTaskData data, std::string info) : Index(index), Data(std::move(data)), info_(std::move(info)) {}

  int Index = 0;
  DayTaskData Data;

  std::string GetInfoTxt() const { return info_; }
  CurrencyType RewardType() const { return Data.RewardType; }
  // The reward amount of one collection (not doubled); 0 for a row without a number.
  int RewardNum() const;
  std::string GetRewardTxt() const;
  bool IsSpecialTask() const { return Data.IsSpecial; }
  DayTaskType Type() const { return static_cast<DayTaskType>(Data.TaskType); }
  int Target() const;
  int Progress() const;
  // 0 … 1.
  float GetProgress() const;
  // "progress/target" ("1/3").
  std::string GetPercentage() const;
  bool IsFinish() const { return Progress() >= Target(); }
  // Collected, or its bacon on its way into the bar.
  bool IsGetReward() const;

  // Adds to the progress, up to the target.
  void AddProgress(int amount);
  // Finishes the task at once (the advertisement shortcut).
  void FinishFast();
  // Pays the reward once with a fly-in from the UI point `position`, doubled when `isDouble`;
  // false when the task is not finished or was collected already.
  bool GetReward(engine::Vec3 position, bool isDouble);
  // The key the payout and the badge go by: "DayTask" + id.
  std::string RewardKey() const { return "DayTask" + std::to_string(Data.Id); }
  void RefreshRedPointState() const;

  // Binds the task to its saved progress (owned by the player record).
  void Bind(DayTaskProgress* progress) { progress_ = progress; }

 private:
  void Changed() const;

  std::string info_;
  DayTaskProgress* progress_ = nullptr;
};

}  // namespace game
