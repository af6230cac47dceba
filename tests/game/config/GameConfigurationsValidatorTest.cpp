/*
 * Starts each case from a small set of tables that GameConfigurationsValidator::Check accepts,
 * breaks one thing and expects exactly one problem text back. Usable builds that baseline afresh
 * on each call, so the damage of one case can't reach the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/config/GameConfigurationsValidator.h"

namespace game {
namespace {

// The cases below address these rows by position, such as the Pot skin at index 2 and the second
// YearRewardData row. Adding, removing or reordering rows here changes what they spoil and the row
// numbers in their messages.
GameConfigurations Usable() {
  GameConfigurations c;
  c.m_LevelData = {{.ID = 1, .MapID = 1, .Info = "第一关"}};
  c.m_DayLevelData = {{.ID = 1, .MapID = 1, .Value = {10, 20}}};
  // Skin ids count from 1 separately for each SkinType, so the three rows with ID 1 are no
  // repeats.
  c.m_SkinData = {{.ID = 1, .SkinType = BaseSkinType::Meat},
                  {.ID = 2, .SkinType = BaseSkinType::Meat, .UnlockType = SkinUnlockType::NewYear},
                  {.ID = 1, .SkinType = BaseSkinType::Pot},
                  {.ID = 1, .SkinType = BaseSkinType::Hand}};
  // ProValue {0, 2} names a skin type and a skin id, here the second Meat row. The second record
  // leaves both reward types at their default, which is Coin, and so gives a single amount.
  c.m_YearRewardData = {{.ID = 1,
                         .BaconNum = 10,
                         .NormalValue = {5},
                         .ProType = BaseRewardType::Skin,
                         .ProValue = {0, 2}},
                        {.ID = 2, .BaconNum = 20, .NormalValue = {10}, .ProValue = {20}}};
  return c;
}

TEST(ConfigValidator, UsableTablesPass) {
  EXPECT_EQ(GameConfigurationsValidator::Check(Usable()), std::vector<std::string>{});
}

TEST(ConfigValidator, NamesWhatTheGameWouldTripOver) {
  struct Case {
    std::function<void(GameConfigurations&)> spoil;
    std::string problem;
  };
  // Rows in the messages count from 1: the DayLevelData row pushed behind the existing one is
  // reported as row 2, together with its own ID 7.
  const Case cases[] = {
      {[](auto& c) { c.m_LevelData.clear(); }, "LevelData has no rows: there is no main level"},
      {[](auto& c) { c.m_DayLevelData.clear(); },
       "DayLevelData has no rows: there is no daily challenge"},
      {[](auto& c) { c.m_DayLevelData.push_back({.ID = 7, .Value = {10}}); },
       "DayLevelData row 2 (ID 7) Value: needs the pass-rate range [low, high], has 1 entries"},
      {[](auto& c) { c.m_YearRewardData.pop_back(); },
       "YearRewardData has 1 rows: the New Year ladder needs at least 2"},
      {[](auto& c) { c.m_YearRewardData[1].NormalValue.clear(); },
       "YearRewardData row 2 (ID 2) NormalValue: a Coin reward needs its amount"},
      {[](auto& c) { c.m_YearRewardData[0].ProValue = {0}; },
       "YearRewardData row 1 (ID 1) ProValue: a Skin reward needs [skin type, skin id]"},
      {[](auto& c) {
         // Type 1 is Pot, which has only ID 1 in the baseline. Meat does have an ID 2, so this
         // also shows that the id is looked up within its type.
         c.m_YearRewardData[0].ProValue = {1, 2};
       },
       "YearRewardData row 1 (ID 1) ProValue: no Pot skin with ID 2 in SkinData"},
      {[](auto& c) {
         // The id 1 exists for each skin type in the baseline, so only the type 3 can be the
         // cause.
         c.m_YearRewardData[0].ProValue = {3, 1};
       },
       "YearRewardData row 1 (ID 1) ProValue: 3 is not a BaseSkinType"},
      {[](auto& c) { c.m_SkinData.push_back({.ID = 3, .SkinType = BaseSkinType::Pot}); },
       "SkinData: the Pot skin ids must run 1, 2, 3 ... without gaps or repeats (have: 1, 3)"},
      {[](auto& c) { c.m_SkinData.push_back({.ID = 1, .SkinType = BaseSkinType::Hand}); },
       "SkinData: the Hand skin ids must run 1, 2, 3 ... without gaps or repeats (have: 1, 1)"},
      {[](auto& c) { c.m_SkinData.erase(c.m_SkinData.begin() + 2); },
       "SkinData: the Pot skin ids must run 1, 2, 3 ... without gaps or repeats (have: none)"},
  };
  for (const Case& c : cases) {
    GameConfigurations tables = Usable();
    c.spoil(tables);
    // Comparing the whole list makes an additional problem fail the case just like a missing one.
    EXPECT_EQ(GameConfigurationsValidator::Check(tables), std::vector<std::string>{c.problem});
  }
}

}  // namespace
}  // namespace game
