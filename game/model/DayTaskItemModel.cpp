#include "game/model/DayTaskItemModel.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/EvtDispatcher.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/DayTaskInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/screens/RewardPayout.h"
#include "game/ui/badges/RedPointNames.h"
#include "game/ui/badges/RedPointTree.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

// "Root|DayTask|<index>".
std::string BadgePath(int index) { return CommonExtension::NewNodeName(std::string(RedPointNames::DayTask), std::vector<int>{index}); }

}  // namespace

bool IsCountedDayTaskType(int type) {
  return type >= static_cast<int>(DayTaskType::WinMainLevel) && type <= static_cast<int>(DayTaskType::Share);
}

int DayTaskItemModel::RewardNum() const {
  if (!Data.RewardNum) return 0;
  const std::string& text = *Data.RewardNum;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && value > 0 ? value : 0;
}

std::string DayTaskItemModel::GetRewardTxt() const { return CommonExtension::ToNumString(RewardNum(), 0); }

int DayTaskItemModel::Target() const { return std::max(1, Data.TargetValue); }

int DayTaskItemModel::Progress() const { return progress_ ? std::clamp(progress_->Progress, 0, Target()) : 0; }

float DayTaskItemModel::GetProgress() const { return static_cast<float>(Progress()) / static_cast<float>(Target()); }

std::string DayTaskItemModel::GetPercentage() const {
  return std::to_string(Progress()) + "/" + std::to_string(Target());
}

bool DayTaskItemModel::IsGetReward() const {
  return (progress_ && progress_->IsGetReward) || RewardPayout::IsPaying(RewardKey());
}

void DayTaskItemModel::AddProgress(int amount) {
  if (!progress_ || amount <= 0 || IsFinish()) return;
  const int64_t sum = static_cast<int64_t>(progress_->Progress) + amount;
  progress_->Progress = static_cast<int>(std::min<int64_t>(sum, Target()));
  Changed();
}

void DayTaskItemModel::FinishFast() {
  if (!progress_ || IsFinish()) return;
  progress_->Progress = Target();
  Changed();
}

bool DayTaskItemModel::GetReward(engine::Vec3 position, bool isDouble) {
  if (!progress_ || !IsFinish() || IsGetReward()) return false;
  const int amount = RewardNum() * (isDouble ? 2 : 1);
  const int id = Data.Id;
  const int index = Index;
  // The taken flag is written with the credit; the row already shows "collected" meanwhile.
  RewardPayout::PayKeyed(RewardKey(), Data.RewardType, position, amount, RewardPayout::kIcons,
                            [id, index] {
                              PlayerInfo* record = DataContral::playerData;
                              if (!record) return;
                              for (DayTaskProgress& task : record->dayTaskInfo.Tasks)
                                if (task.Id == id) task.IsGetReward = true;
                              RedPointTree::Inst().SetRedPointCnt(BadgePath(index), 0);
                              EvtDispatcher::Trigger(Events::OnRefreshDayTaskUI, {index});
                            },
                            "DayTaskItemModel");
  Changed();
  return true;
}

void DayTaskItemModel::RefreshRedPointState() const {
  const bool ready = IsFinish() && !IsGetReward();
  RedPointTree::Inst().SetRedPointCnt(BadgePath(Index), ready);
}

void DayTaskItemModel::Changed() const {
  RefreshRedPointState();
  EvtDispatcher::Trigger(Events::OnRefreshDayTaskUI, {Index});
}

}  // namespace game
