/*
 * Checks the 64-bit stamp for a point in time, which holds UTC ticks with bit 63 set as the mark
 * of a local time. FromLocal takes the clock's offset off, and ToLocal adds the offset of the
 * clock it is given, so a stamp written in one zone can be read in another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "game/persistence/DateTimeStamp.h"

namespace game {
namespace {

using engine::DateTime;
using engine::ManualClock;

TEST(DateTimeStamp, LocalTimeRoundTripsThroughUtcTicksWithTheLocalMark) {
  struct Case {
    int64_t offsetSeconds;
    DateTime local;
    DateTime utc;
  };
  // UTC is the local time minus the offset. 07:30 at +8 hours falls on the evening before, in the
  // old year, and 22:00 at -5:30 becomes 03:30 on the next day, in a new month.
  const Case cases[] = {
      {8 * 3600, DateTime::FromCivil(2026, 1, 1, 7, 30, 15, 250), DateTime::FromCivil(2025, 12, 31, 23, 30, 15, 250)},
      {-(5 * 3600 + 1800), DateTime::FromCivil(2026, 6, 30, 22, 0, 0, 999), DateTime::FromCivil(2026, 7, 1, 3, 30, 0, 999)},
      {0, DateTime::FromCivil(2024, 2, 29, 12), DateTime::FromCivil(2024, 2, 29, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local.ToString());
    ManualClock clock(c.local, c.offsetSeconds);
    const int64_t stamp = DateTimeStamp::FromLocal(clock, c.local);
    EXPECT_LT(stamp, 0);  // bit 63 marks a local time
    EXPECT_EQ(static_cast<uint64_t>(stamp), static_cast<uint64_t>(c.utc.Ticks()) | (uint64_t{1} << 63));
    EXPECT_EQ(DateTimeStamp::ToUtc(stamp), c.utc);
    EXPECT_EQ(DateTimeStamp::ToLocal(clock, stamp), c.local);  // exact to the tick
    // Bit 62 carries nothing: both top bits are cleared on reading.
    EXPECT_EQ(DateTimeStamp::ToLocal(clock, stamp | (int64_t{1} << 62)), c.local);
  }
}

TEST(DateTimeStamp, ReadingConvertsToTheDevicesCurrentZone) {
  ManualClock beijing(DateTime::FromCivil(2026, 3, 1, 8), 8 * 3600);
  const int64_t stamp = DateTimeStamp::Now(beijing);
  ManualClock london(DateTime::FromCivil(2026, 3, 1), 0);
  // 08:00 at +8 hours is midnight UTC, which is also local time at offset 0.
  EXPECT_EQ(DateTimeStamp::ToLocal(london, stamp), DateTime::FromCivil(2026, 3, 1, 0));
}

TEST(DateTimeStamp, NeverWrittenAndDamagedStampsStayInsideTheCalendar) {
  ManualClock clock(DateTime::FromCivil(2026, 1, 1), 8 * 3600);
  EXPECT_NE(DateTimeStamp::FromLocal(clock, DateTime()), DateTimeStamp::kNever);  // even the first instant
  EXPECT_EQ(DateTimeStamp::ToLocal(clock, DateTimeStamp::kNever), DateTime::FromCivil(1, 1, 1, 8));
  // Clearing the top two bits leaves 2^62 - 1 here and for the -1 below. Both must come out as the
  // calendar's last tick.
  EXPECT_EQ(DateTimeStamp::ToUtc(std::numeric_limits<int64_t>::max()).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(DateTimeStamp::ToLocal(clock, -1).Ticks(), DateTime::kMaxTicks);
}

}  // namespace
}  // namespace game
