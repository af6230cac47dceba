#pragma once
// Converts text-table rows into configuration records: one converter per table, each filling
// the record's fields in declaration order with one typed pull per field, so a table's columns
// are exactly its record's fields in that order. Used by the build-time table converter; the
// running game only decodes the finished file.

#include <array>
#include <string_view>

#include "game/config/DataRow.h"
#include "game/config/DataTable.h"
#include "game/config/GameConfigurations.h"

namespace game {

class GameConfigurationsHelper {
 public:
  // The row converters throw a TableError for a cell that cannot be converted or is missing; the
  // row is then not produced.
  static AttributeTypeData GetAttributeTypeData(DataRow& row);
  static DayLevelData GetDayLevelData(DataRow& row);
  static DayTaskData GetDayTaskData(DataRow& row);
  static DungeonData GetDungeonData(DataRow& row);
  static EffectInfo GetEffectInfo(DataRow& row);
  static ItemData GetItemData(DataRow& row);
  static ItemValueData GetItemValueData(DataRow& row);
  static KingLevelData GetKingLevelData(DataRow& row);
  static LevelData GetLevelData(DataRow& row);
  static MapData GetMapData(DataRow& row);
  static SkinData GetSkinData(DataRow& row);
  static TaskData GetTaskData(DataRow& row);
  static TaskTypeData GetTaskTypeData(DataRow& row);
  static YearRewardData GetYearRewardData(DataRow& row);

  // The fourteen tables in the container's order; each name is also its row type and its
  // table file's stem (LevelData -> LevelData.tsv).
  static constexpr std::array<std::string_view, 14> TableNames = {
      "AttributeTypeData", "DayLevelData",  "DayTaskData",   "DungeonData",   "EffectInfo",
      "ItemData",          "ItemValueData", "KingLevelData", "LevelData",     "MapData",
      "SkinData",          "TaskData",      "TaskTypeData",  "YearRewardData"};

  // Converts every row of `table` and appends the records to the list named `tableName`. A row
  // with more cells than its record has fields is an error too (a shifted column). Throws
  // TableError; std::invalid_argument for a name that is not one of TableNames.
  static void AddRows(std::string_view tableName, const DataTable& table,
                      GameConfigurations& configurations);
};

}  // namespace game
