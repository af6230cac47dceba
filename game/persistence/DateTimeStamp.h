#pragma once
// The 64-bit form in which the game record keeps a local date and time: the instant converted to
// UTC, counted in 100 ns ticks since 0001-01-01 00:00, with bit 63 set to mark a value that came
// from a local time (so stored stamps are negative). Bit 62 is not used; reading clears both top
// bits. 0 never occurs as a real stamp: it means "never written".

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace game {

class DateTimeStamp {
 public:
  static constexpr int64_t kNever = 0;

  static int64_t FromLocal(engine::Clock& clock, engine::DateTime local);
  // The stamp of the clock's local date and time now.
  static int64_t Now(engine::Clock& clock) { return FromLocal(clock, clock.LocalNow()); }
  // The local date and time a stamp holds, in the clock's current zone. A damaged stamp beyond
  // the calendar reads as its last instant. Check kNever first: it reads as 0001-01-01.
  static engine::DateTime ToLocal(engine::Clock& clock, int64_t stamp);
  // The UTC instant a stamp holds.
  static engine::DateTime ToUtc(int64_t stamp);
};

}  // namespace game
