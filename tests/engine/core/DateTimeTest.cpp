/*
 * Calendar arithmetic, text parsing and a hand-driven clock are pinned to known dates. The first
 * test builds a DateTime from civil fields and reads each field back, the second goes through
 * text, and the third moves a ManualClock across a year boundary and between local time and UTC.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace engine {
namespace {

TEST(DateTime, CivilRoundTripAcrossCalendarEdges) {
  struct Case {
    int y, mo, d, h, mi, s;
    int dayOfYear, dayOfWeek;
  };
  // Days of the year count from 1, and weekdays run from Monday as 1, so Thursday is 4. Day 60
  // appears twice: 31 + 29 in leap year 2024, and 31 + 28 + 1 for 1 March 2100.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 1, 1},          // the epoch, a Monday
      {1970, 1, 1, 0, 0, 0, 1, 4},       // Unix epoch, a Thursday
      {2024, 2, 29, 23, 59, 59, 60, 4},  // leap day
      {2026, 12, 31, 23, 59, 59, 365, 4},
      {2027, 1, 1, 0, 0, 0, 1, 5},
      {2100, 3, 1, 12, 30, 0, 60, 1},    // 2100 is not a leap year
  };
  for (const auto& c : cases) {
    const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << t.ToString();
    EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << t.ToString();
  }
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).UnixSeconds(), 0.0);
}

TEST(DateTime, ParseAcceptsDatesAndRejectsNonsense) {
  EXPECT_EQ(DateTime::Parse("2026-12-22 08:05:09")->ToString(), "2026-12-22 08:05:09");
  EXPECT_EQ(DateTime::Parse("2026-02-03")->ToString(), "2026-02-03 00:00:00");
  // Shape alone is not enough: a day or month outside the calendar, hour 24 and trailing
  // characters must each yield an empty optional.
  for (const char* bad : {"", "tomorrow", "2026-02-30", "2026-13-01", "2026-01-01 24:00:00",
                          "2026-01-01 10:00:00x"})
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTime, ManualClockMovesOnlyWhenTold) {
  // The second argument is the local offset from UTC in seconds, here eight hours ahead. Advancing
  // 61 s from 23:59:00 crosses midnight to 00:00:01, which is 16:00:01 UTC on the day before.
  ManualClock clock(DateTime::FromCivil(2026, 12, 31, 23, 59, 0), 8 * 3600);
  EXPECT_EQ(clock.RealSeconds(), 0.0);
  clock.Advance(61);
  EXPECT_EQ(clock.LocalNow().ToString(), "2027-01-01 00:00:01");
  EXPECT_EQ(clock.LocalToUtc(clock.LocalNow()).ToString(), "2026-12-31 16:00:01");
  EXPECT_EQ(clock.UtcToLocal(clock.LocalToUtc(clock.LocalNow())), clock.LocalNow());
  // Setting the wall clock back by months must leave elapsed real time at the 61 s already
  // advanced.
  clock.SetLocalNow(DateTime::FromCivil(2026, 6, 1));
  EXPECT_EQ(clock.RealSeconds(), 61.0);
  EXPECT_EQ(clock.LocalNow().ToString(), "2026-06-01 00:00:00");
}

}  // namespace
}  // namespace engine
