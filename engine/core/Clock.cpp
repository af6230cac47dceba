#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime Clock::UtcToLocal(DateTime utc) {
  // The offset is a function of local time; one correction step settles it except inside the
  // hour a daylight-saving change skips, where any answer is as good as another.
  DateTime guess = utc.AddSeconds(double(UtcOffsetSeconds(utc)));
  return utc.AddSeconds(double(UtcOffsetSeconds(guess)));
}

double SystemClock::RealSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::LocalNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec, static_cast<int>(ms));
}

int64_t SystemClock::UtcOffsetSeconds(DateTime local) {
  std::tm tm{};
  tm.tm_year = local.Year() - 1900;
  tm.tm_mon = local.Month() - 1;
  tm.tm_mday = local.Day();
  tm.tm_hour = local.Hour();
  tm.tm_min = local.Minute();
  tm.tm_sec = local.Second();
  tm.tm_isdst = -1;
  const std::time_t t = mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return 0;
  std::tm check{};
  localtime_r(&t, &check);
  return check.tm_gmtoff;
}

}  // namespace engine
