/*
 * Checks which New Year steps the consumed bacon opens, and how the remaining days follow from the
 * clock's date.
 */
#include <gtest/gtest.h>

#include "game/model/YearModel.h"
#include "tests/game/model/ModelFixture.h"

namespace game {
namespace {

using model_testing::BuiltTables;

class YearModelTest : public model_testing::ModelFixture {};

TEST_F(YearModelTest, StepsOpenWithTheBaconConsumed) {
  auto tables = std::make_shared<GameConfigurations>(*BuiltTables());
  tables->m_YearRewardData = {{.ID = 1, .BaconNum = 10}, {.ID = 2, .BaconNum = 50}, {.ID = 3, .BaconNum = 100}};
  Start(tables);
  const YearModel& year = *world().Year;
  EXPECT_EQ(&year.RewardDataList(), &DataContral::ExcleData().m_YearRewardData);  // shared, not copied
  // Steps are asked for by position from 0, not by ID. With 50 consumed, positions 0 and 1 are
  // open, and 3 and -1 lie outside the list and read as closed.
  EXPECT_FALSE(year.GetState(0));
  worldInfo().ConsumeBaconNum = 50;
  EXPECT_TRUE(year.GetState(0));
  EXPECT_TRUE(year.GetState(1));
  EXPECT_FALSE(year.GetState(2));
  EXPECT_FALSE(year.GetState(3));
  EXPECT_FALSE(year.GetState(-1));
}

TEST_F(YearModelTest, RemainingDaysCountDownWithinEachMonth) {
  Start();
  // The result is 51 minus the day of the month, whatever the month's length: day 15 gives 36 in
  // July and in February.
  const std::pair<int, int> cases[] = {{1, 50}, {15, 36}, {31, 20}};
  for (const auto& [day, expected] : cases) {
    SetDate(2026, 7, day);
    EXPECT_EQ(world().Year->RemainingDay(), expected) << day;
  }
  SetDate(2026, 2, 15);
  EXPECT_EQ(world().Year->RemainingDay(), 36);
}

}  // namespace
}  // namespace game
