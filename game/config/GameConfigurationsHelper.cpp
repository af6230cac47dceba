/*
 * Turns rows of text tables into typed records and appends them to the matching list. AddRows
 * picks the converter and the list by table name, and Append runs that converter over the rows. A
 * converter pulls cells from left to right, with the row's m_iPullIndex keeping the position, so
 * the order of the PULL lines is the column order of the table. Errors travel as exceptions, and
 * the target list is touched after the last row has converted.
 */
#include "game/config/GameConfigurationsHelper.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// Pulls the next cell into record.field, naming the field in errors.
#define PULL(record, field) record.field = row.Pull(record.field, #field)

AttributeTypeData GameConfigurationsHelper::GetAttributeTypeData(DataRow& row) {
  AttributeTypeData d;
  PULL(d, ID);
  PULL(d, Name);
  PULL(d, tip);
  PULL(d, Info);
  PULL(d, Type);
  PULL(d, IsScale);
  return d;
}

DayLevelData GameConfigurationsHelper::GetDayLevelData(DataRow& row) {
  DayLevelData d;
  PULL(d, ID);
  PULL(d, MapID);
  // The whole list comes from a single cell, so a row of this table has three cells however many
  // values it holds.
  PULL(d, Value);
  return d;
}

DayTaskData GameConfigurationsHelper::GetDayTaskData(DataRow& row) {
  DayTaskData d;
  PULL(d, Id);
  PULL(d, IsSpecial);
  PULL(d, Info);
  PULL(d, TaskType);
  PULL(d, TargetValue);
  PULL(d, CustomValue);
  PULL(d, RewardType);
  PULL(d, RewardNum);
  return d;
}

DungeonData GameConfigurationsHelper::GetDungeonData(DataRow& row) {
  DungeonData d;
  PULL(d, ID);
  PULL(d, Name);
  PULL(d, Info);
  // Order matters most between neighbours of one type: cells 3 and 5 give FreeUseNum 3 and
  // ADUseNum 5, and swapping these two lines would exchange them without an error.
  PULL(d, FreeUseNum);
  PULL(d, ADUseNum);
  return d;
}

EffectInfo GameConfigurationsHelper::GetEffectInfo(DataRow& row) {
  EffectInfo d;
  PULL(d, ID);
  PULL(d, Info);
  PULL(d, Value);
  PULL(d, Value2);
  return d;
}

ItemData GameConfigurationsHelper::GetItemData(DataRow& row) {
  ItemData d;
  PULL(d, ID);
  PULL(d, Name);
  PULL(d, Info);
  PULL(d, CanADUP);
  PULL(d, MaxLv);
  return d;
}

// Takes thirteen cells: the level, then six pairs of value and consume figure.
ItemValueData GameConfigurationsHelper::GetItemValueData(DataRow& row) {
  ItemValueData d;
  PULL(d, LV);
  PULL(d, Value_101);
  PULL(d, Consume_101);
  PULL(d, Value_102);
  PULL(d, Consume_102);
  PULL(d, Value_103);
  PULL(d, Consume_103);
  PULL(d, Value_201);
  PULL(d, Consume_201);
  PULL(d, Value_202);
  PULL(d, Consume_202);
  PULL(d, Value_203);
  PULL(d, Consume_203);
  return d;
}

KingLevelData GameConfigurationsHelper::GetKingLevelData(DataRow& row) {
  KingLevelData d;
  PULL(d, ID);
  PULL(d, MapID);
  PULL(d, SaveKey);
  PULL(d, Name);
  PULL(d, ADNum);
  PULL(d, Value);
  PULL(d, Info);
  return d;
}

LevelData GameConfigurationsHelper::GetLevelData(DataRow& row) {
  LevelData d;
  PULL(d, ID);
  PULL(d, MapID);
  PULL(d, Info);
  return d;
}

// Takes 25 cells: the level, then scale, exp and unit exp for each of eight groups. A new group
// needs its three columns at the same place in the table.
MapData GameConfigurationsHelper::GetMapData(DataRow& row) {
  MapData d;
  PULL(d, Lv);
  PULL(d, Scale_Tutorial);
  PULL(d, Exp_Tutorial);
  PULL(d, UnitExp_Tutorial);
  PULL(d, Scale_0);
  PULL(d, Exp_0);
  PULL(d, UnitExp_0);
  PULL(d, Scale_1);
  PULL(d, Exp_1);
  PULL(d, UnitExp_1);
  PULL(d, Scale_2);
  PULL(d, Exp_2);
  PULL(d, UnitExp_2);
  PULL(d, Scale_3);
  PULL(d, Exp_3);
  PULL(d, UnitExp_3);
  PULL(d, Scale_4);
  PULL(d, Exp_4);
  PULL(d, UnitExp_4);
  PULL(d, Scale_PVP);
  PULL(d, Exp_PVP);
  PULL(d, UnitExp_PVP);
  PULL(d, Scale_Year);
  PULL(d, Exp_Year);
  PULL(d, UnitExp_Year);
  return d;
}

SkinData GameConfigurationsHelper::GetSkinData(DataRow& row) {
  SkinData d;
  PULL(d, ID);
  PULL(d, Name);
  PULL(d, SkinType);
  PULL(d, UnlockType);
  PULL(d, ImageName);
  PULL(d, Grade);
  PULL(d, UnlockTime);
  PULL(d, ADTime);
  return d;
}

TaskData GameConfigurationsHelper::GetTaskData(DataRow& row) {
  TaskData d;
  PULL(d, Id);
  PULL(d, TaskType);
  PULL(d, TargetValue);
  PULL(d, CustomValue);
  // A plain number in this record, whereas DayTaskData has a CurrencyType under the same name.
  PULL(d, RewardType);
  PULL(d, RewardNum);
  return d;
}

TaskTypeData GameConfigurationsHelper::GetTaskTypeData(DataRow& row) {
  TaskTypeData d;
  PULL(d, Id);
  PULL(d, Notes);
  PULL(d, ImageIndex);
  PULL(d, Info);
  return d;
}

// Each reward type comes directly before its own list of values, and each list fills one cell.
YearRewardData GameConfigurationsHelper::GetYearRewardData(DataRow& row) {
  YearRewardData d;
  PULL(d, ID);
  PULL(d, BaconNum);
  PULL(d, NormalType);
  PULL(d, NormalValue);
  PULL(d, ProType);
  PULL(d, ProValue);
  return d;
}

#undef PULL

namespace {

// All rows or none: a table with a bad row adds nothing.
template <class Record>
void Append(const DataTable& table, Record (*convert)(DataRow&), std::vector<Record>& list) {
  // Rows are gathered here first, so an exception from a later row leaves the caller's list as it
  // was.
  std::vector<Record> converted;
  converted.reserve(table.size());
  // Copies the row on purpose: converting moves its pull index, and the table is const and keeps
  // its rows unread.
  for (DataRow row : table) {
    Record record = convert(row);
    // After conversion the pull index equals the number of fields, so a smaller index than the
    // cell count means cells are left over. A LevelData row of 4 cells stops at 3; the error
    // quotes the cell at index 3 and says 4 cells but only 3 fields.
    if (static_cast<std::size_t>(row.m_iPullIndex) < row.size()) {
      // Saved before the increment, because the message needs both the field count and the index
      // of the first extra cell, which are the same number.
      const int fields = row.m_iPullIndex;
      ++row.m_iPullIndex;
      row.Fail({}, "unexpected cell '" + row.Cells()[static_cast<std::size_t>(fields)] +
                       "': the row has " + std::to_string(row.size()) + " cells but only " +
                       std::to_string(fields) + " fields");
    }
    converted.push_back(std::move(record));
  }
  // Adds behind the rows already in the list, so two tables given under one name accumulate in
  // call order; repeated IDs are not looked for. The records are moved, as the temporary list is
  // finished with.
  list.insert(list.end(), std::make_move_iterator(converted.begin()),
              std::make_move_iterator(converted.end()));
}

}  // namespace

// Names are matched exactly, including case. Append takes Record from both the converter and the
// list, so a branch that pairs the wrong two does not compile. A name added to TableNames needs a
// branch here, or it ends at the throw below.
void GameConfigurationsHelper::AddRows(std::string_view tableName, const DataTable& table,
                                       GameConfigurations& c) {
  using H = GameConfigurationsHelper;
  if (tableName == "AttributeTypeData")
    return Append(table, &H::GetAttributeTypeData, c.m_AttributeTypeData);
  if (tableName == "DayLevelData") return Append(table, &H::GetDayLevelData, c.m_DayLevelData);
  if (tableName == "DayTaskData") return Append(table, &H::GetDayTaskData, c.m_DayTaskData);
  if (tableName == "DungeonData") return Append(table, &H::GetDungeonData, c.m_DungeonData);
  if (tableName == "EffectInfo") return Append(table, &H::GetEffectInfo, c.m_EffectInfo);
  if (tableName == "ItemData") return Append(table, &H::GetItemData, c.m_ItemData);
  if (tableName == "ItemValueData") return Append(table, &H::GetItemValueData, c.m_ItemValueData);
  if (tableName == "KingLevelData") return Append(table, &H::GetKingLevelData, c.m_KingLevelData);
  if (tableName == "LevelData") return Append(table, &H::GetLevelData, c.m_LevelData);
  if (tableName == "MapData") return Append(table, &H::GetMapData, c.m_MapData);
  if (tableName == "SkinData") return Append(table, &H::GetSkinData, c.m_SkinData);
  if (tableName == "TaskData") return Append(table, &H::GetTaskData, c.m_TaskData);
  if (tableName == "TaskTypeData") return Append(table, &H::GetTaskTypeData, c.m_TaskTypeData);
  if (tableName == "YearRewardData")
    return Append(table, &H::GetYearRewardData, c.m_YearRewardData);
  // Reached when no branch matched, with c still unchanged.
  throw std::invalid_argument("unknown configuration table '" + std::string(tableName) + "'");
}

}  // namespace game
