/*
 * Turns a one-line "key=value,key=value" text into MediationSettings and writes settings back in
 * the same form. Parse splits the text at commas, trims each entry and hands key and value to
 * Apply, which checks the value and stores it in the settings being built. The first bad entry
 * ends the parse: its reason travels back as a string, and the half-filled settings are dropped.
 * ToString writes keys that Apply accepts, so a key added to one belongs in the other too.
 */
#include "engine/ads/MediationSettings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>

namespace engine {
namespace {

// Apply's messages spell these limits out as text, so a new value here must be changed there as
// well.
constexpr double kMaxDelay = 3600;
constexpr double kMaxVideo = 600;
constexpr const char* kKnownKeys = "fill, delay, retry, init, initdelay, video, inter, seed, script, auto";

// Strips spaces and tabs only; a line break stays in the text. The result is a view into the
// caller's buffer.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text must be a number: "1.5s" stops before the end and is refused, as is empty text.
// from_chars also reads "inf" and "nan", which the finite check keeps out.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<AdOutcome> ParseOutcome(std::string_view text) {
  if (text == "player") return AdOutcome::Player;
  if (text == "watch") return AdOutcome::Watch;
  if (text == "close") return AdOutcome::Close;
  if (text == "fail") return AdOutcome::Fail;
  return std::nullopt;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Reads one key's value into the settings; false with the reason in `error`.
bool Apply(MediationSettings& s, std::string_view key, std::string_view value, std::string& error) {
  // `out` is written only after the checks pass. With `minExclusive` the lower bound itself is
  // refused: video=0 fails, while video=600 is accepted.
  auto number = [&](double& out, double min, double max, bool minExclusive, const char* range) {
    const std::optional<double> v = ParseNumber(value);
    if (!v || *v > max || *v < min || (minExclusive && *v == min)) {
      error = Quoted(key) + " must be a number " + range + ", got " + Quoted(value);
      return false;
    }
    out = *v;
    return true;
  };

  if (key == "fill") return number(s.fillRate, 0, 1, false, "from 0 to 1");
  if (key == "delay") return number(s.loadDelaySeconds, 0, kMaxDelay, false, "of seconds from 0 to 3600");
  if (key == "retry") return number(s.retrySeconds, 0, kMaxDelay, false, "of seconds from 0 to 3600");
  if (key == "initdelay") return number(s.initDelaySeconds, 0, kMaxDelay, false, "of seconds from 0 to 3600");
  if (key == "video") return number(s.videoSeconds, 0, kMaxVideo, true, "of seconds above 0, at most 600");
  if (key == "inter") return number(s.interstitialSeconds, 0, kMaxVideo, true, "of seconds above 0, at most 600");
  if (key == "init") {
    if (value == "ok") {
      s.initSucceeds = true;
    } else if (value == "fail") {
      s.initSucceeds = false;
    } else {
      error = "'init' must be ok or fail, got " + Quoted(value);
      return false;
    }
    return true;
  }
  if (key == "seed") {
    uint64_t seed = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, seed);
    // Parsing into an unsigned type refuses a minus sign, and a number too big for 64 bits comes
    // back as an error instead of wrapping.
    if (value.empty() || ec != std::errc() || ptr != end) {
      error = "'seed' must be a whole number from 0 to 18446744073709551615, got " + Quoted(value);
      return false;
    }
    s.seed = seed;
    return true;
  }
  if (key == "auto") {
    const std::optional<AdOutcome> outcome = ParseOutcome(value);
    if (!outcome) {
      error = "'auto' must be player, watch, close or fail, got " + Quoted(value);
      return false;
    }
    s.autoOutcome = *outcome;
    return true;
  }
  if (key == "script") {
    // Outcomes joined by '+' ("watch+close+fail"); the comma already separates entries.
    s.script.clear();
    // An empty value is valid and means no scripted outcomes.
    if (value.empty()) return true;
    size_t start = 0;
    while (true) {
      const size_t plus = value.find('+', start);
      // For "watch+close" the first '+' is at 5, giving "watch"; the search resumes at 6, finds no
      // more and takes the rest, "close". A doubled or trailing '+' yields an empty item, which
      // ParseOutcome refuses.
      const std::string_view item = Trim(value.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
      const std::optional<AdOutcome> outcome = ParseOutcome(item);
      if (!outcome) {
        error = "'script' lists outcomes (player, watch, close, fail) joined by '+', got " + Quoted(item);
        return false;
      }
      s.script.push_back(*outcome);
      if (plus == std::string_view::npos) break;
      start = plus + 1;
    }
    return true;
  }
  error = "unknown key " + Quoted(key) + " (known: " + kKnownKeys + ")";
  return false;
}

// Shortest text that reads back as the same number.
std::string Number(double v) {
  char buffer[32];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

}  // namespace

const char* ToString(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Player: return "player";
    case AdOutcome::Watch: return "watch";
    case AdOutcome::Close: return "close";
    case AdOutcome::Fail: return "fail";
  }
  return "?";
}

// `error` may be null and is written only on failure.
std::optional<MediationSettings> MediationSettings::Parse(std::string_view text, std::string* error) {
  MediationSettings settings;
  std::set<std::string, std::less<>> seen;
  auto fail = [&](const std::string& why) -> std::optional<MediationSettings> {
    if (error) *error = "ad settings: " + why;
    return std::nullopt;
  };

  // Blank text gives the defaults; without this the loop would report it as an empty entry.
  if (Trim(text).empty()) return settings;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view entry =
        Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    const size_t eq = entry.find('=');
    if (entry.empty()) return fail("empty entry (two commas in a row, or a comma at an end)");
    if (eq == std::string_view::npos) return fail("entry " + Quoted(entry) + " is not key=value");
    const std::string_view key = Trim(entry.substr(0, eq));
    const std::string_view value = Trim(entry.substr(eq + 1));
    // Keys are compared exactly, after trimming, so a repeat is an error and never a silent
    // override.
    if (seen.count(key)) return fail(Quoted(key) + " is given twice");
    seen.emplace(key);
    std::string why;
    if (!Apply(settings, key, value, why)) return fail(why);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return settings;
}

std::string MediationSettings::ToString() const {
  std::string out = "fill=" + Number(fillRate) + ",delay=" + Number(loadDelaySeconds) + ",retry=" +
                    Number(retrySeconds) + ",init=" + (initSucceeds ? "ok" : "fail") +
                    ",initdelay=" + Number(initDelaySeconds) + ",video=" + Number(videoSeconds) +
                    ",inter=" + Number(interstitialSeconds) + ",seed=" + std::to_string(seed);
  if (!script.empty()) {
    out += ",script=";
    // The `engine::` qualifier is needed because the member ToString hides the free function.
    for (size_t i = 0; i < script.size(); ++i) out += (i ? "+" : "") + std::string(engine::ToString(script[i]));
  }
  out += ",auto=" + std::string(engine::ToString(autoOutcome));
  return out;
}

}  // namespace engine
