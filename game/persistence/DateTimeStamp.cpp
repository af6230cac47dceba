#include "game/persistence/DateTimeStamp.h"

#include <algorithm>

namespace game {
namespace {

constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// Whole-second zone offsets applied in integer ticks: going through double seconds would round
// today's ticks (about 6e17) to a multiple of 128.
engine::DateTime Shift(engine::DateTime time, int64_t seconds) {
  const int64_t ticks = time.Ticks() + seconds * engine::DateTime::kTicksPerSecond;
  return engine::DateTime(std::clamp<int64_t>(ticks, 0, engine::DateTime::kMaxTicks));
}

}  // namespace

int64_t DateTimeStamp::FromLocal(engine::Clock& clock, engine::DateTime local) {
  const engine::DateTime utc = Shift(local, -clock.UtcOffsetSeconds(local));
  return static_cast<int64_t>(static_cast<uint64_t>(utc.Ticks()) | kLocalKindBit);
}

engine::DateTime DateTimeStamp::ToUtc(int64_t stamp) {
  const auto ticks = static_cast<int64_t>(static_cast<uint64_t>(stamp) & kTicksMask);
  return engine::DateTime(std::min(ticks, engine::DateTime::kMaxTicks));
}

engine::DateTime DateTimeStamp::ToLocal(engine::Clock& clock, int64_t stamp) {
  const engine::DateTime utc = ToUtc(stamp);
  // The offset depends on the local time it applies to; as in Clock::UtcToLocal, one correction
  // step settles it outside the hour a daylight-saving change skips.
  const engine::DateTime guess = Shift(utc, clock.UtcOffsetSeconds(utc));
  return Shift(utc, clock.UtcOffsetSeconds(guess));
}

}  // namespace game
