#pragma once
// The injectable sources of time. Game logic never reads the wall clock itself: the engine owns
// one Clock and everything asks it, so tests and replays can run on a manual one.

#include <cstdint>
#include <memory>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since an arbitrary start; drives the frame loop's real delta.
  virtual double RealSeconds() = 0;
  // The device's local date and time now.
  virtual DateTime LocalNow() = 0;
  // Local minus UTC, in seconds, at the given local time (daylight saving may change it).
  virtual int64_t UtcOffsetSeconds(DateTime local) = 0;

  DateTime LocalToUtc(DateTime local) { return local.AddSeconds(-double(UtcOffsetSeconds(local))); }
  DateTime UtcToLocal(DateTime utc);
};

// The machine's clocks and time zone.
class SystemClock final : public Clock {
 public:
  double RealSeconds() override;
  DateTime LocalNow() override;
  int64_t UtcOffsetSeconds(DateTime local) override;
};

// A clock that moves only when told to: tests, fixed-rate runs and replays.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime localStart = DateTime::FromCivil(2026, 1, 1, 12), int64_t utcOffsetSeconds = 0)
      : localStart_(localStart), utcOffset_(utcOffsetSeconds) {}

  void Advance(double seconds) { elapsed_ += seconds; }
  // Moves the local calendar without touching the monotonic clock (the player changing the
  // device's date).
  void SetLocalNow(DateTime local) { localStart_ = local.AddSeconds(-elapsed_); }

  double RealSeconds() override { return elapsed_; }
  DateTime LocalNow() override { return localStart_.AddSeconds(elapsed_); }
  int64_t UtcOffsetSeconds(DateTime) override { return utcOffset_; }

 private:
  DateTime localStart_;
  int64_t utcOffset_;
  double elapsed_ = 0;
};

}  // namespace engine
