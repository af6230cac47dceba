#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "game/config/GameConfigurationsDecoder.h"

namespace game {
namespace {

// The configuration file the build converts from content/tables.
class ConfigContentTables : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share one decoded copy and must
  // only read it.
  static void SetUpTestSuite() {
    result_ = new ConfigLoadResult(GameConfigurationsDecoder::LoadFile(
        PANFLIP_CONTENT_DIR "/ExcleData/GameConfigurations.bytes"));
  }
  // Resetting the pointer leaves nothing dangling if the suite is run again in the same process;
  // SetUpTestSuite then allocates a fresh result.
  static void TearDownTestSuite() {
    delete result_;
    result_ = nullptr;
  }
  // Dereferences tables without a check. That holds because a fatal failure in SetUp makes gtest
  // skip the test body.
  static const GameConfigurations& Tables() { return *result_->tables; }
  void SetUp() override { ASSERT_TRUE(*result_) << result_->error; }

  static ConfigLoadResult* result_;
};
ConfigLoadResult* ConfigContentTables::result_ = nullptr;

TEST_F(ConfigContentTables, MainAndDailyLevels) {
  const auto& levels = Tables().m_LevelData;
  ASSERT_GE(levels.size(), 30u);
  std::set<int> mainMaps;  // each main level plays a map of its own, of the main maps 1 … 30
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].ID, static_cast<int>(i) + 1);
    EXPECT_TRUE(levels[i].MapID >= 1 && levels[i].MapID <= 30) << "level " << i + 1;
    EXPECT_TRUE(mainMaps.insert(levels[i].MapID).second) << "level " << i + 1 << " plays a map another level plays";
    EXPECT_TRUE(levels[i].Info && !levels[i].Info->empty()) << "level " << i + 1;
  }
  const auto& days = Tables().m_DayLevelData;
  ASSERT_GE(days.size(), 30u);
  for (const DayLevelData& day : days) {
    ASSERT_EQ(day.Value.size(), 2u) << "day row " << day.ID;
    EXPECT_LE(0.0f, day.Value[0]);
    EXPECT_LE(day.Value[0], day.Value[1]);
    EXPECT_LE(day.Value[1], 100.0f);
    EXPECT_TRUE(day.MapID >= 1 && day.MapID <= static_cast<int>(levels.size())) << day.MapID;
  }
}

TEST_F(ConfigContentTables, KingLevels) {
  const auto& kings = Tables().m_KingLevelData;
  ASSERT_GE(kings.size(), 6u);
  std::set<int> adNums;
  std::set<std::string> keys;
  std::set<int> kingMaps;
  for (std::size_t i = 0; i < kings.size(); ++i) {
    const KingLevelData& k = kings[i];
    EXPECT_GE(k.MapID, 101) << "king maps are of their own";
    EXPECT_TRUE(kingMaps.insert(k.MapID).second) << "king level " << i + 1 << " plays a map another plays";
    ASSERT_TRUE(k.SaveKey && k.Name && k.Info);
    EXPECT_EQ(*k.SaveKey, "King" + std::to_string(i + 1));
    keys.insert(*k.SaveKey);
    adNums.insert(k.ADNum);
    EXPECT_TRUE(k.Value > 0 && k.Value <= 100);
  }
  EXPECT_EQ(keys.size(), kings.size());
  for (int n = 0; n <= 5; ++n) EXPECT_TRUE(adNums.count(n)) << "no king level needs " << n;
}

TEST_F(ConfigContentTables, Skins) {
  struct TypeCase {
    BaseSkinType type;
    std::size_t minimum;
    const char* prefix;
  };
  const TypeCase types[] = {{BaseSkinType::Meat, 8, "meat_"},
                            {BaseSkinType::Pot, 6, "pan_"},
                            {BaseSkinType::Hand, 5, "hand_"}};
  std::set<EquipGradeType> grades;
  std::set<SkinUnlockType> unlocks;
  std::set<int> adTimes;
  for (const TypeCase& t : types) {
    std::vector<SkinData> skins;
    // Copying keeps the table order. IDs start again at 1 for each type, so a skin is identified
    // only by its type and ID together.
    std::copy_if(Tables().m_SkinData.begin(), Tables().m_SkinData.end(), std::back_inserter(skins),
                 [&](const SkinData& s) { return s.SkinType == t.type; });
    ASSERT_GE(skins.size(), t.minimum) << t.prefix;
    for (std::size_t i = 0; i < skins.size(); ++i) {
      const SkinData& s = skins[i];
      EXPECT_EQ(s.ID, static_cast<int>(i) + 1);
      char image[32];
      // The number is padded to two digits, so Meat skin 3 must name "meat_03". Comparing
      // optionals makes a missing ImageName a plain failure.
      std::snprintf(image, sizeof image, "%s%02d", t.prefix, s.ID);
      EXPECT_EQ(s.ImageName, std::optional<std::string>(image));
      EXPECT_TRUE(s.Name && !s.Name->empty());
      EXPECT_TRUE(s.ADTime >= 0 && s.ADTime <= 5);
      grades.insert(s.Grade);
      unlocks.insert(s.UnlockType);
      adTimes.insert(s.ADTime);
    }
    // Skin 1 of each type is the one every player starts with.
    EXPECT_EQ(skins[0].ADTime, 0);
    EXPECT_EQ(skins[0].UnlockType, SkinUnlockType::Level);
    EXPECT_EQ(skins[0].UnlockTime, 0);
  }
  // These sets are filled across all three types, so a grade, unlock type or ad count may be
  // absent from one type as long as another has it.
  EXPECT_EQ(grades.size(), 3u);
  EXPECT_EQ(unlocks.size(), 2u);
  EXPECT_EQ(adTimes, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ConfigContentTables, NewYearLadder) {
  const auto& steps = Tables().m_YearRewardData;
  ASSERT_GE(steps.size(), 8u);
  int previous = 0;
  int coinRewards = 0;
  int skinRewards = 0;
  for (const YearRewardData& step : steps) {
    EXPECT_GT(step.BaconNum, previous) << "step " << step.ID;
    previous = step.BaconNum;
    for (auto [type, values] :
         {std::pair{step.NormalType, step.NormalValue}, {step.ProType, step.ProValue}}) {
      if (type == BaseRewardType::Coin) {
        ++coinRewards;
        ASSERT_EQ(values.size(), 1u);
        EXPECT_GT(values[0], 0);
        continue;
      }
      ++skinRewards;
      ASSERT_EQ(values.size(), 2u);
      const auto skin = std::find_if(
          Tables().m_SkinData.begin(), Tables().m_SkinData.end(),
          [skinType = values[0], skinId = values[1]](const SkinData& s) {
            return static_cast<int>(s.SkinType) == skinType && s.ID == skinId;
          });
      ASSERT_NE(skin, Tables().m_SkinData.end());
      EXPECT_EQ(skin->UnlockType, SkinUnlockType::NewYear) << "step " << step.ID;
    }
  }
  EXPECT_GT(coinRewards, 0);
  EXPECT_GT(skinRewards, 0);
}

// Covers the tables that the tests above do not; those already demand a minimum number of rows.
TEST_F(ConfigContentTables, EveryTableHasRows) {
  const GameConfigurations& c = Tables();
  EXPECT_FALSE(c.m_AttributeTypeData.empty());
  EXPECT_FALSE(c.m_DayTaskData.empty());
  EXPECT_FALSE(c.m_DungeonData.empty());
  EXPECT_FALSE(c.m_EffectInfo.empty());
  EXPECT_FALSE(c.m_ItemData.empty());
  EXPECT_FALSE(c.m_ItemValueData.empty());
  EXPECT_FALSE(c.m_MapData.empty());
  EXPECT_FALSE(c.m_TaskData.empty());
  EXPECT_FALSE(c.m_TaskTypeData.empty());
}

}  // namespace
}  // namespace game
