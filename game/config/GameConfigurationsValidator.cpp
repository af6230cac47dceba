/*
 * Walks the configuration tables and gathers a line of text for each broken rule instead of
 * stopping at the first, so one run reports them together. Check goes through the level tables,
 * then the reward ladder, then the skins, and all of them append to one list. CheckReward receives
 * that list by reference and adds at most one line per reward, looking skin rewards up in the same
 * configuration. The tables are only read, and the order of the lines follows the order of the
 * checks.
 */
#include "game/config/GameConfigurationsValidator.h"

#include <algorithm>
#include <string_view>

namespace game {
namespace {

// Turns the zero-based index into a position counted from 1: index 0 with id 7 in DayLevelData
// gives "DayLevelData row 1 (ID 7)".
std::string RowLabel(std::string_view table, std::size_t index, int id) {
  return std::string(table) + " row " + std::to_string(index + 1) + " (ID " + std::to_string(id) +
         ")";
}

// Takes the type as a plain number because reward values hold it that way. Type and id must match
// on the same row, since ids repeat between types.
bool SkinExists(const GameConfigurations& c, int type, int id) {
  return std::any_of(c.m_SkinData.begin(), c.m_SkinData.end(), [&](const SkinData& skin) {
    return static_cast<int>(skin.SkinType) == type && skin.ID == id;
  });
}

// Entries beyond those a reward kind needs are ignored, so a Coin reward with [50, 3] passes.
void CheckReward(const GameConfigurations& c, const std::string& row, std::string_view field,
                 BaseRewardType type, const std::vector<int>& values,
                 std::vector<std::string>& problems) {
  const std::string where = row + " " + std::string(field);
  switch (type) {
    case BaseRewardType::Coin:
      if (values.empty()) problems.push_back(where + ": a Coin reward needs its amount");
      return;
    case BaseRewardType::Skin:
      // The order matters: the size test guards values[0] and values[1], and the EnumName test
      // guards the dereference in the last message.
      if (values.size() < 2) {
        problems.push_back(where + ": a Skin reward needs [skin type, skin id]");
      } else if (!EnumName(static_cast<BaseSkinType>(values[0]))) {
        problems.push_back(where + ": " + std::to_string(values[0]) + " is not a BaseSkinType");
      } else if (!SkinExists(c, values[0], values[1])) {
        problems.push_back(where + ": no " +
                           std::string(*EnumName(static_cast<BaseSkinType>(values[0]))) +
                           " skin with ID " + std::to_string(values[1]) + " in SkinData");
      }
      return;
  }
  // Both cases above return, so this is reached only by a type number that matches neither.
  problems.push_back(where + ": unknown reward type " + std::to_string(static_cast<int>(type)));
}

}  // namespace

std::vector<std::string> GameConfigurationsValidator::Check(const GameConfigurations& c) {
  std::vector<std::string> problems;

  if (c.m_LevelData.empty()) problems.push_back("LevelData has no rows: there is no main level");

  if (c.m_DayLevelData.empty()) {
    problems.push_back("DayLevelData has no rows: there is no daily challenge");
  }
  for (std::size_t i = 0; i < c.m_DayLevelData.size(); ++i) {
    const DayLevelData& row = c.m_DayLevelData[i];
    if (row.Value.size() < 2) {
      problems.push_back(RowLabel("DayLevelData", i, row.ID) +
                         " Value: needs the pass-rate range [low, high], has " +
                         std::to_string(row.Value.size()) + " entries");
    }
  }

  if (c.m_YearRewardData.size() < 2) {
    problems.push_back("YearRewardData has " + std::to_string(c.m_YearRewardData.size()) +
                       " rows: the New Year ladder needs at least 2");
  }
  // Runs even when the row count was already reported, so a lone row still has both its rewards
  // checked.
  for (std::size_t i = 0; i < c.m_YearRewardData.size(); ++i) {
    const YearRewardData& row = c.m_YearRewardData[i];
    const std::string label = RowLabel("YearRewardData", i, row.ID);
    CheckReward(c, label, "NormalValue", row.NormalType, row.NormalValue, problems);
    CheckReward(c, label, "ProValue", row.ProType, row.ProValue, problems);
  }

  for (const auto& member : EnumMembers<BaseSkinType>::List) {
    std::vector<int> ids;
    for (const SkinData& skin : c.m_SkinData) {
      if (skin.SkinType == member.Value) ids.push_back(skin.ID);
    }
    // Sorting first makes the result independent of the order of the rows.
    std::sort(ids.begin(), ids.end());
    // A skin type without a single row fails too and is reported with "none".
    bool runs = !ids.empty();
    // After sorting, position k must hold k + 1. Ids 1, 2, 4 fail at k = 2, where 3 is expected;
    // ids 1, 1, 2 fail at k = 1.
    for (std::size_t k = 0; k < ids.size(); ++k) runs = runs && ids[k] == static_cast<int>(k) + 1;
    if (!runs) {
      std::string list;
      for (int id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
      problems.push_back("SkinData: the " + std::string(member.Name) +
                         " skin ids must run 1, 2, 3 ... without gaps or repeats (have: " +
                         (list.empty() ? std::string("none") : list) + ")");
    }
  }
  return problems;
}

}  // namespace game
