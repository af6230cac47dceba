/*
 * Starts the game model over stored records with a clock set by hand and checks whether it counts
 * a new day. Each Start stands for one launch: it compares the stored check with the clock, raises
 * OnNewDay and adds to GameDays where due, then stores the present time. The order is therefore
 * records and clock first, then Start.
 */
#include <gtest/gtest.h>

#include "game/persistence/DateTimeStamp.h"
#include "tests/game/model/ModelFixture.h"

namespace game {
namespace {

using model_testing::EventLog;

class GameModelTest : public model_testing::ModelFixture {};

TEST_F(GameModelTest, FirstStartEverIsANewDay) {
  // Must listen before Start, since the event is raised while the models are being built.
  EventLog newDay(Events::OnNewDay);
  SetDate(2026, 5, 20, 9);
  Start();
  EXPECT_TRUE(game->IsNewDay());
  EXPECT_EQ(game->GameDay(), 1);
  EXPECT_EQ(newDay.calls.size(), 1u);
  EXPECT_EQ(game->LastDayData, engine::DateTime::FromCivil(2026, 5, 20, 9));
  EXPECT_LT(gameInfo.LastDayData, 0);  // a local-time stamp
  EXPECT_EQ(DateTimeStamp::ToLocal(*clock_, gameInfo.LastDayData), game->LastDayData);
}

struct DayCase {
  const char* name;
  engine::DateTime previous, now;
  bool expectNewDay;
};

TEST_F(GameModelTest, TheDayCheckComparesYearThenDayOfTheYear) {
  using engine::DateTime;
  // In the new year case the year decides, although day 1 is below day 365. With a stored 2027 the
  // days decide: 1 March is day 60, below day 140 of 20 May, so a new day counts; 1 August is day
  // 213, so none does.
  const DayCase cases[] = {
      {"same day", DateTime::FromCivil(2026, 5, 20, 1), DateTime::FromCivil(2026, 5, 20, 23), false},
      {"next morning", DateTime::FromCivil(2026, 5, 20, 23), DateTime::FromCivil(2026, 5, 21, 0), true},
      {"new year", DateTime::FromCivil(2025, 12, 31, 22), DateTime::FromCivil(2026, 1, 1, 8), true},
      {"clock back a day", DateTime::FromCivil(2026, 5, 21), DateTime::FromCivil(2026, 5, 20), false},
      // A check stored in a later year is judged by the day of the year alone.
      {"later year, earlier day", DateTime::FromCivil(2027, 3, 1), DateTime::FromCivil(2026, 5, 20), true},
      {"later year, later day", DateTime::FromCivil(2027, 8, 1), DateTime::FromCivil(2026, 5, 20), false},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes what the case before left in the record, so each row stands alone.
    gameInfo.InitDefault();
    gameInfo.GameDays = 4;
    gameInfo.LastDayData = DateTimeStamp::FromLocal(*clock_, c.previous);
    clock_->SetLocalNow(c.now);
    // Created anew in each round, so its count starts at zero and covers this start alone.
    EventLog newDay(Events::OnNewDay);
    Start();
    EXPECT_EQ(game->IsNewDay(), c.expectNewDay);
    EXPECT_EQ(game->GameDay(), c.expectNewDay ? 5 : 4);
    EXPECT_EQ(newDay.calls.size(), c.expectNewDay ? 1u : 0u);
    // The check is stored either way: the next start compares against this one.
    EXPECT_EQ(DateTimeStamp::ToLocal(*clock_, gameInfo.LastDayData), c.now);
  }
}

TEST_F(GameModelTest, StartsOnConsecutiveDaysCountDistinctDays) {
  SetDate(2026, 2, 27);
  Start();
  Start();
  EXPECT_FALSE(game->IsNewDay());
  SetDate(2026, 2, 28);
  Start();
  // Midnight after the last of February: the month changes, but the day of the year simply goes
  // from 59 to 60. Four starts on three dates give 3.
  SetDate(2026, 3, 1, 0);
  Start();
  EXPECT_TRUE(game->IsNewDay());
  EXPECT_EQ(gameInfo.GameDays, 3);
}

}  // namespace
}  // namespace game
