/*
 * Converts between tick counts and calendar fields. Dates go through a day number, with day 0 at
 * 0001-01-01, and the time of day is what remains after whole days are removed. Building from
 * fields clamps them, while parsing refuses fields out of range. The field accessors assume a
 * count that is not negative, since division and remainder truncate toward zero.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719'162;

// Howard Hinnant's days-from-civil, shifted so that day 0 is 0001-01-01.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the previous year, so the leap day falls at
  // the end of the shifted year. For 0001-01-01 that gives y = 0, doy = 306 and doe = 306, and 306
  // - 719468 + 719162 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + kUnixEpochDays;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t z = days - kUnixEpochDays + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Taking out the leap days first lets a plain division by 365 find the year; the last day of an
  // era, 146096, becomes 145999 and yields year 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1-12, as it indexes the table; Parse tests the month before it calls this.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // The day is clamped after the year and month because its limit depends on them: 2023-02-31
  // becomes 2023-02-28.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  second = std::clamp(second, 0, 59);
  millisecond = std::clamp(millisecond, 0, 999);
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * kTicksPerSecond + millisecond * 10'000LL);
}

DateTime DateTime::FromUnixSeconds(double seconds) {
  return DateTime(kUnixEpochDays * kTicksPerDay +
                  static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  const std::string copy(text);
  const int n = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
  // Three conversions are a bare date and six a full date and time; a character after the seconds
  // fills tail, makes seven and is refused.
  if (n != 3 && n != 6) return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || s < 0 || s > 59)
    return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s);
}

DateTime::Civil DateTime::ToCivil() const {
  Civil c{};
  CivilFromDays(ticks_ / kTicksPerDay, c.year, c.month, c.day);
  return c;
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % kTicksPerSecond / 10'000); }

int DateTime::DayOfYear() const {
  const Civil c = ToCivil();
  return static_cast<int>(ticks_ / kTicksPerDay - DaysFromCivil(c.year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }

double DateTime::UnixSeconds() const {
  // The epoch is subtracted as integers, before the conversion to double, to keep the fraction
  // precise.
  return static_cast<double>(ticks_ - kUnixEpochDays * kTicksPerDay) / kTicksPerSecond;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Only the offset goes through floating point: today's tick counts (~6e17) are beyond what a
  // double holds exactly.
  const double offset = std::clamp(seconds * kTicksPerSecond, -static_cast<double>(kMaxTicks),
                                   static_cast<double>(kMaxTicks));
  // With the offset held to ±kMaxTicks the sum of two in-range values stays below 6.4e18 and
  // cannot overflow int64_t, so the clamp after it sees the true value.
  const int64_t t = ticks_ + static_cast<int64_t>(std::llround(offset));
  return DateTime(std::clamp<int64_t>(t, 0, kMaxTicks));
}

std::string DateTime::ToString() const {
  const Civil c = ToCivil();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(),
                Minute(), Second());
  return buf;
}

}  // namespace engine
