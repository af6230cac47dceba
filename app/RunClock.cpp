#include "app/RunClock.h"

namespace app {

std::optional<ClockStart> ManualClockStart(const Options& o, bool wholeSeconds) {
  if (o.fps <= 0 && !o.now) return std::nullopt;
  if (o.now) return ClockStart{*o.now, 0};
  engine::SystemClock system;
  engine::DateTime start = system.LocalNow();
  if (wholeSeconds) start = engine::DateTime(start.Ticks() - start.Ticks() % engine::DateTime::kTicksPerSecond);
  return ClockStart{start, system.UtcOffsetSeconds(start)};
}

std::unique_ptr<engine::Clock> MakeClock(const std::optional<ClockStart>& start, engine::ManualClock*& manual) {
  if (!start) return std::make_unique<engine::SystemClock>();
  auto clock = std::make_unique<engine::ManualClock>(start->local, start->utcOffsetSeconds);
  manual = clock.get();
  return clock;
}

}  // namespace app
