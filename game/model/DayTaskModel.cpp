#include "game/model/DayTaskModel.h"

#include <string>

#include "engine/core/Log.h"
#include "game/config/GameConfigurations.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/DayTaskInfo.h"

namespace game {
namespace {

// The row's own text, else its task type's text with the target for "{0}".
std::string InfoText(const DayTaskData& row, const GameConfigurations& tables) {
  if (row.Info && !row.Info->empty()) return *row.Info;
  for (const TaskTypeData& type : tables.m_TaskTypeData) {
    if (type.Id != row.TaskType || !type.Info) continue;
    std::string text = *type.Info;
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(row.TargetValue));
    return text;
  }
  return {};
}

}  // namespace

DayTaskModel::~DayTaskModel() {
  if (listening_) EvtDispatcher::RemoveListener(Events::OnFinishRewardVideo, this, &DayTaskModel::OnFinishRewardVideo);
}

void DayTaskModel::Init(const GameConfigurations& tables, DayTaskInfo& info, int gameDay) {
  if (info.GameDay != gameDay) {
    info.GameDay = gameDay;
    info.Tasks.clear();
    player_.ResetEventNum(DayTaskItemModel::kSpecialCounter);
  }
  Items.clear();
  for (const DayTaskData& row : tables.m_DayTaskData) {
    if (!IsCountedDayTaskType(row.TaskType)) {
      engine::Log::Warning("DayTaskModel: daily task " + std::to_string(row.Id) + " has task type " +
                           std::to_string(row.TaskType) + ", which nothing counts; it is left out");
      continue;
    }
    bool known = false;
    for (const DayTaskProgress& task : info.Tasks) known = known || task.Id == row.Id;
    if (!known) info.Tasks.push_back({.Id = row.Id});
    Items.emplace_back(static_cast<int>(Items.size()), row, InfoText(row, tables));
  }
  // Bound once the list stops growing: the progress entries stay where they are from here on.
  for (DayTaskItemModel& item : Items)
    for (DayTaskProgress& task : info.Tasks)
      if (task.Id == item.Data.Id) item.Bind(&task);
  for (const DayTaskItemModel& item : Items) item.RefreshRedPointState();
  if (!listening_) {
    EvtDispatcher::AddListener(Events::OnFinishRewardVideo, this, &DayTaskModel::OnFinishRewardVideo);
    listening_ = true;
  }
}

void DayTaskModel::Count(DayTaskType type, int amount) {
  for (DayTaskItemModel& item : Items)
    if (item.Type() == type) item.AddProgress(amount);
}

int DayTaskModel::ReadyCount() const {
  int ready = 0;
  for (const DayTaskItemModel& item : Items) ready += item.IsFinish() && !item.IsGetReward();
  return ready;
}

void DayTaskModel::OnFinishRewardVideo(const EvtArgs&) { Count(DayTaskType::WatchAD, 1); }

}  // namespace game
