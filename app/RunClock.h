#pragma once
// The clock a run plays on. Fixed-rate runs (tests, recordings, screenshots) get a manual clock
// that moves one frame at a time, so that they repeat exactly; real-time runs read the system's.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/Options.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace app {

// Where a manual clock starts: local time and its offset from UTC, seconds.
struct ClockStart {
  engine::DateTime local;
  int64_t utcOffsetSeconds = 0;
};

// The manual clock's start for a run with these options: at --now, else at the machine's local
// time (in whole seconds with `wholeSeconds`, so that a recording says exactly where it
// started). None for a real-time run without --now.
std::optional<ClockStart> ManualClockStart(const Options& o, bool wholeSeconds);

// A manual clock from `start` (also returned in `manual`), else the system's.
std::unique_ptr<engine::Clock> MakeClock(const std::optional<ClockStart>& start, engine::ManualClock*& manual);

}  // namespace app
