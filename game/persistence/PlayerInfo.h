#pragma once
// The player record, saved under "PlayerInfo": world progress, tutorial flags, named counters
// and flags, settings and the privacy consent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/DayTaskInfo.h"
#include "game/persistence/SaveRecord.h"
#include "game/persistence/SaveValue.h"
#include "game/persistence/TaskInfo.h"
#include "game/persistence/WorldInfo.h"

namespace game {

struct PlayerInfo final : SaveRecord<PlayerInfo> {
  static constexpr std::string_view TypeName = "PlayerInfo";

  // Always 1: the game has one world.
  int CurrentWorldId = 0;
  // Entry 0 is the current world.
  std::vector<WorldInfo> WorldInfos;
  bool ShowNewTutorial = false;
  bool ShowUPTutorial = false;
  bool ShowADTutorial = false;
  bool ShowEquipTutorial = false;
  int64_t OfflineTime = 0;
  TextMap<int> EventNum;
  TextMap<int> CustomInfo;
  // Count-down timers, in seconds.
  TextMap<int> EventTime;
  // Reward-taken flags.
  TextMap<bool> RewardState;
  // Volume factors, 0 (off) or 1.
  float MusicScale = 0;
  float SFXScale = 0;
  bool HasVibrations = false;
  TaskInfo taskInfo;
  // Today's daily tasks.
  DayTaskInfo dayTaskInfo;
  // Selected background colour.
  int CurrentColorIndex = 0;
  bool IsAgreePrivacy = false;

  template <class V>
  void Fields(V& v) {
    v.Field("CurrentWorldId", CurrentWorldId, 1);
    v.Field("WorldInfos", WorldInfos, std::vector<WorldInfo>(1));
    v.Field("ShowNewTutorial", ShowNewTutorial, true);
    v.Field("ShowUPTutorial", ShowUPTutorial, true);
    v.Field("ShowADTutorial", ShowADTutorial, true);
    v.Field("ShowEquipTutorial", ShowEquipTutorial, true);
    v.Field("OfflineTime", OfflineTime);
    v.Field("EventNum", EventNum);
    v.Field("CustomInfo", CustomInfo);
    v.Field("EventTime", EventTime);
    v.Field("RewardState", RewardState);
    v.Field("MusicScale", MusicScale, 1.0f);
    v.Field("SFXScale", SFXScale, 1.0f);
    v.Field("HasVibrations", HasVibrations, true);
    v.Field("taskInfo", taskInfo);
    v.Field("dayTaskInfo", dayTaskInfo);
    v.Field("CurrentColorIndex", CurrentColorIndex);
    v.Field("IsAgreePrivacy", IsAgreePrivacy);
  }

  // The game plays in WorldInfos[0]: a stored player without a world is unusable.
  std::optional<std::string> CheckUsable() const override;
};

}  // namespace game
