/*
 * Holds the design tables as one value that the row converters fill, the encoder writes and the
 * decoder rebuilds, so a new table needs a list here and a matching line in each of those three
 * places.
 */
#pragma once
// The decoded design tables: one list per table, rows in file order. Built once at start-up and
// shared read-only.

#include <vector>

#include "game/config/AttributeTypeData.h"
#include "game/config/DayLevelData.h"
#include "game/config/DayTaskData.h"
#include "game/config/DungeonData.h"
#include "game/config/EffectInfo.h"
#include "game/config/ItemData.h"
#include "game/config/ItemValueData.h"
#include "game/config/KingLevelData.h"
#include "game/config/LevelData.h"
#include "game/config/MapData.h"
#include "game/config/SkinData.h"
#include "game/config/TaskData.h"
#include "game/config/TaskTypeData.h"
#include "game/config/YearRewardData.h"

namespace game {

struct GameConfigurations {
  std::vector<AttributeTypeData> m_AttributeTypeData;
  std::vector<DayLevelData> m_DayLevelData;
  std::vector<DayTaskData> m_DayTaskData;
  std::vector<DungeonData> m_DungeonData;
  std::vector<EffectInfo> m_EffectInfo;
  std::vector<ItemData> m_ItemData;
  std::vector<ItemValueData> m_ItemValueData;
  std::vector<KingLevelData> m_KingLevelData;
  std::vector<LevelData> m_LevelData;
  std::vector<MapData> m_MapData;
  std::vector<SkinData> m_SkinData;
  std::vector<TaskData> m_TaskData;
  std::vector<TaskTypeData> m_TaskTypeData;
  std::vector<YearRewardData> m_YearRewardData;

  // Compares list by list and row by row, so the same rows in another order are unequal, and a NaN
  // in a float field makes a set differ even from itself.
  bool operator==(const GameConfigurations&) const = default;
};

}  // namespace game
