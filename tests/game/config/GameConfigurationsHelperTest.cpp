/*
 * Feeds small tab-separated texts through GameConfigurationsHelper::AddRows and checks either the
 * records that land in a GameConfigurations or the exact text of the TableError thrown. Convert
 * wraps that path for one table, while the tests that need a shared or pre-filled target call
 * AddRows themselves. No state is shared between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/config/DataTable.h"
#include "game/config/GameConfigurationsHelper.h"
#include "game/config/TableError.h"

namespace game {
namespace {

// Starts from an empty GameConfigurations on each call, so the result holds only the rows of this
// text. Whatever AddRows throws passes through to the caller, which the last test relies on.
GameConfigurations Convert(std::string_view table, std::string_view text) {
  GameConfigurations c;
  GameConfigurationsHelper::AddRows(table, DataTable(text, std::string(table) + ".tsv"), c);
  return c;
}

// The columns of each read table are its record's fields in declaration order.
TEST(ConfigHelper, ColumnsFollowTheFieldOrder) {
  // The lambda is called on the spot so that the result can be const. All five tables go into the
  // same object, which also shows that adding one table leaves the rows of the others in place.
  const GameConfigurations c = [] {
    GameConfigurations all;
    for (auto [table, text] : {
             // The text starts with a // line, which must not become a record: one LevelData row
             // is expected from these two lines.
             std::pair<std::string_view, std::string_view>{"LevelData",
                                                           "//ID\tMapID\tInfo\n3\t7\t跳过缝隙"},
             {"DayLevelData", "2\t9\t12.5,30"},
             {"KingLevelData", "4\t104\tKing4\t千钧一发\t3\t15.5\t小心"},
             {"SkinData", "5\t新春腊肉\tMeat\tNewYear\tmeat_05\t史诗\t10\t3"},
             {"YearRewardData", "6\t220\tSkin\t1,4\tCoin\t100"},
         }) {
      GameConfigurationsHelper::AddRows(table, DataTable(text), all);
    }
    return all;
  }();
  EXPECT_EQ(c.m_LevelData, (std::vector<LevelData>{{.ID = 3, .MapID = 7, .Info = "跳过缝隙"}}));
  // The cell 12.5,30 is split at its comma into the two floats of Value.
  EXPECT_EQ(c.m_DayLevelData,
            (std::vector<DayLevelData>{{.ID = 2, .MapID = 9, .Value = {12.5f, 30}}}));
  EXPECT_EQ(c.m_KingLevelData, (std::vector<KingLevelData>{{.ID = 4,
                                                            .MapID = 104,
                                                            .SaveKey = "King4",
                                                            .Name = "千钧一发",
                                                            .ADNum = 3,
                                                            .Value = 15.5f,
                                                            .Info = "小心"}}));
  // Enum cells are written as member names, including the Chinese ones such as 史诗.
  EXPECT_EQ(c.m_SkinData, (std::vector<SkinData>{{.ID = 5,
                                                  .Name = "新春腊肉",
                                                  .SkinType = BaseSkinType::Meat,
                                                  .UnlockType = SkinUnlockType::NewYear,
                                                  .ImageName = "meat_05",
                                                  .Grade = EquipGradeType::史诗,
                                                  .UnlockTime = 10,
                                                  .ADTime = 3}}));
  // A list cell may hold one entry or several: 1,4 gives {1, 4} and 100 gives {100}.
  EXPECT_EQ(c.m_YearRewardData, (std::vector<YearRewardData>{{.ID = 6,
                                                              .BaconNum = 220,
                                                              .NormalType = BaseRewardType::Skin,
                                                              .NormalValue = {1, 4},
                                                              .ProType = BaseRewardType::Coin,
                                                              .ProValue = {100}}}));
}

TEST(ConfigHelper, ConversionErrorsNameFileLineColumnAndField) {
  struct Case {
    std::string_view table;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"SkinData", "//header\n1\ta\tMeat\tLevel\tm\t稀有\t0\t0\n\n2\tb\tMeet\tLevel\tm\t稀有\t0\t0",
       "SkinData.tsv:4: column 3 (SkinType): 'Meet' is not a member of BaseSkinType (expected "
       "Meat, Pot, Hand or its number)"},
      {"LevelData", "1\t1\tok\n2\t2",
       "LevelData.tsv:2: column 3 (Info): missing cell: the row has only 2 cells"},
      {"LevelData", "1\tx1\tInfo", "LevelData.tsv:1: column 2 (MapID): 'x1' is not a valid int"},
      {"LevelData", "1\t1\tInfo\textra",
       "LevelData.tsv:1: column 4: unexpected cell 'extra': the row has 4 cells but only 3 fields"},
      {"DayLevelData", "1\t1\t12.5,3O",
       "DayLevelData.tsv:1: column 3 (Value): element 2 of '12.5,3O': '3O' is not a valid float"},
      {"AttributeTypeData", "1\ta\tb\tc\t5\tyes",
       "AttributeTypeData.tsv:1: column 6 (IsScale): 'yes' is not a valid int (bool cells hold an "
       "integer: 0 "
       "is false, anything else true)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameConfigurations configurations;
    // A row that is there before the call lets the size check below notice both an added row and a
    // cleared table.
    configurations.m_LevelData.push_back({.ID = 99});
    try {
      GameConfigurationsHelper::AddRows(c.table, DataTable(c.text, std::string(c.table) + ".tsv"),
                                        configurations);
      // ADD_FAILURE records the missing error without leaving the loop, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // A table with a bad row adds none of its rows.
    EXPECT_EQ(configurations.m_LevelData.size(), 1u);
    // The SkinData case has a good row before its bad one, so this fails if rows are appended
    // while later ones are still being converted.
    EXPECT_TRUE(configurations.m_SkinData.empty());
  }
}

TEST(ConfigHelper, EveryTableNameHasAConverter) {
  // A text without rows leaves only the lookup of the name to test, so a name listed in TableNames
  // but unknown to AddRows shows up here.
  for (std::string_view name : GameConfigurationsHelper::TableNames) {
    EXPECT_NO_THROW(Convert(name, "// no rows\n")) << name;
  }
  EXPECT_THROW(Convert("Levels", ""), std::invalid_argument);
}

}  // namespace
}  // namespace game
