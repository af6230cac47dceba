#pragma once
// A calendar date and time without a zone, counted in ticks of 100 ns since 0001-01-01 00:00:00
// (proleptic Gregorian calendar). Whether a value means local time or UTC is up to its owner; the
// Clock converts between the two.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // 9999-12-31 23:59:59.9999999, the last representable instant.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}

  // Out-of-range fields are clamped into the calendar (month 1-12, day 1-last of month, ...).
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0);
  // Seconds since 1970-01-01 00:00:00 (the Unix epoch), in the same zone as the result.
  static DateTime FromUnixSeconds(double seconds);
  // "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"; nullopt when the text is not such a date.
  static std::optional<DateTime> Parse(std::string_view text);

  constexpr int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;  // 1-12
  int Day() const;    // 1-31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;  // 1-366
  int DayOfWeek() const;  // 0 = Sunday
  DateTime Date() const;  // midnight of the same day
  double UnixSeconds() const;

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(int days) const { return DateTime(ticks_ + days * kTicksPerDay); }
  // Difference in seconds, with fraction.
  double SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
  }

  std::string ToString() const;  // "YYYY-MM-DD HH:MM:SS"

  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  struct Civil {
    int year, month, day;
  };
  Civil ToCivil() const;

  int64_t ticks_ = 0;
};

}  // namespace engine
