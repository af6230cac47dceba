/*
 * Checks that configuration records come back equal after being encoded to bytes and decoded
 * again. One test reads its records from table texts through GameConfigurationsHelper, the other
 * builds them by hand to cover absent text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/config/DataTable.h"
#include "game/config/GameConfigurationsDecoder.h"
#include "game/config/GameConfigurationsEncoder.h"
#include "game/config/GameConfigurationsHelper.h"

namespace game {
namespace {

// One or two rows per table, every field set to something other than its zero value.
const std::pair<std::string_view, std::string_view> kTables[] = {
    {"AttributeTypeData", "1\t抛力\t提示\t说明\t101\t2\n2\t稳定\t\t说明\t-5\t0"},
    {"DayLevelData", "1\t3\t12.5,30\n2\t4\t0.25,99.75,50"},
    {"DayTaskData", "1\t1\t完成关卡\t2\t3\tDay\tDiamond\t10"},
    {"DungeonData", "1\t每日挑战\t每天一张\t1\t2"},
    {"EffectInfo", "1\t滋滋声\t0.5\t-1.25"},
    {"ItemData", "101\t铁锅\t抛力\t1\t10,20,30"},
    {"ItemValueData", "2\t1.1\t2\t3.5\t4\t5\t6\t7\t8\t9\t10\t11\t12.75"},
    {"KingLevelData", "1\t101\tKing1\t初露锋芒\t0\t42.5\t免费挑战"},
    {"LevelData", "1\t1\t第一关\n2\t2\t第二关"},
    {"MapData",
     "3\t1.5\t2\t3\t4.5\t5\t6\t7.5\t8\t9\t10.5\t11\t12\t13.5\t14\t15\t16.5\t17\t18\t19.5\t20\t21\t"
     "22.5\t23\t24"},
    {"SkinData",
     "1\t经典培根\tMeat\tLevel\tmeat_01\t稀有\t0\t0\n2\t火焰锅\tPot\tNewYear\tpan_02\t传说\t5\t4"},
    {"TaskData", "1\t2\t3\t自定义\t1\t20"},
    {"TaskTypeData", "1\t通关主线\t2\t完成{0}个主线关卡"},
    {"YearRewardData", "1\t10\tCoin\t30\tSkin\t1,2\n2\t-1\tSkin\t0,5\tCoin\t100"},
};

TEST(ConfigRoundTrip, TablesToBytesToRecords) {
  GameConfigurations tables;
  for (auto [name, text] : kTables)
    GameConfigurationsHelper::AddRows(name, DataTable(text), tables);
  // This is an assertion because the next line indexes row 0.
  ASSERT_EQ(tables.m_MapData.size(), 1u);
  // 24 is the last cell of the MapData row, so finding it in UnitExp_Year shows that no column
  // before it slipped.
  EXPECT_EQ(tables.m_MapData[0].UnitExp_Year, 24);
  // The second row has nothing between two tabs, which reads as a present but empty string and not
  // as nullopt.
  EXPECT_EQ(tables.m_AttributeTypeData[1].tip, std::optional<std::string>(""));

  const std::string bytes = GameConfigurationsEncoder::Encode(tables);
  const ConfigLoadResult decoded = GameConfigurationsDecoder::Decode(bytes);
  // Stops on failure, since decoded.tables is dereferenced below; the decoder's error text is
  // printed with it.
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_TRUE(decoded.error.empty());
  EXPECT_EQ(*decoded.tables, tables);
}

TEST(ConfigRoundTrip, AbsentTextStaysAbsentAndEmptyTextStaysEmpty) {
  GameConfigurations tables;
  // An empty table cell turns into an empty string, so the records are built directly to get a
  // nullopt. The three rows differ in Info being absent, empty and filled, and the byte format has
  // to keep these apart.
  tables.m_LevelData = {{.ID = 1, .MapID = 1, .Info = std::nullopt},
                        {.ID = 2, .MapID = 2, .Info = ""},
                        {.ID = 3, .MapID = 3, .Info = "第三关"}};
  const ConfigLoadResult decoded =
      GameConfigurationsDecoder::Decode(GameConfigurationsEncoder::Encode(tables));
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(decoded.tables->m_LevelData[0].Info, std::nullopt);
  EXPECT_EQ(decoded.tables->m_LevelData[1].Info, std::optional<std::string>(""));
  EXPECT_EQ(decoded.tables->m_LevelData[2].Info, std::optional<std::string>("第三关"));
}

}  // namespace
}  // namespace game
