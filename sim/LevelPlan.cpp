#include "sim/LevelPlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

// Milliseconds ("2.500") when that is exact, as the solver's times are; else the shortest text
// that reads back as the same double.
std::string SecondsText(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  if (std::strtod(text, nullptr) == seconds) return text;
  const auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
  return std::string(text, ec == std::errc() ? end : text);
}

}  // namespace

std::string LevelPlan::ToText() const {
  std::string out;
  if (mapId > 0) out += "map " + std::to_string(mapId) + "\n";
  for (const PlanPress& p : presses) out += "press " + SecondsText(p.at) + " " + SecondsText(p.hold) + "\n";
  return out;
}

std::optional<LevelPlan> LevelPlan::Parse(const std::string& text, std::string* error) {
  LevelPlan plan;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) -> std::optional<LevelPlan> {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "map") {
      if (plan.mapId > 0) return fail("the map is given twice");
      if (!plan.presses.empty()) return fail("the map must come before the presses");
      if (!(words >> plan.mapId) || plan.mapId < 1) return fail("map needs a map number (1 or more)");
      if (words >> word) return fail("map takes one number");
      continue;
    }
    if (word != "press") return fail("unknown command \"" + word + "\"");
    PlanPress p;
    if (!(words >> p.at >> p.hold) || !std::isfinite(p.at) || !std::isfinite(p.hold) || p.at < 0 || p.hold <= 0)
      return fail("press needs a start and a hold, in seconds (start >= 0, hold > 0)");
    if (words >> word) return fail("press takes two numbers");
    if (p.at + p.hold > kMaxSeconds)
      return fail("a press must end within " + std::to_string(static_cast<int>(kMaxSeconds)) +
                  " s of the start (a level is played in far less)");
    if (!plan.presses.empty() && p.at < plan.presses.back().at + plan.presses.back().hold)
      return fail("a press must start after the previous one ends");
    plan.presses.push_back(p);
  }
  return plan;
}

std::optional<LevelPlan> LevelPlan::Load(const std::string& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  std::optional<LevelPlan> plan = Parse(text.str(), &why);
  if (!plan && error) *error = file + ": " + why;
  return plan;
}

long PlanCursor::FrameOf(double seconds) { return static_cast<long>(std::lround(seconds * kFps)); }

PlanCursor::Finger PlanCursor::Before(long frame) {
  Finger finger;
  if (releaseAt_ == frame) {
    finger.release = true;
    releaseAt_ = -1;
  }
  const std::vector<PlanPress>& presses = plan_->presses;
  if (releaseAt_ < 0 && next_ < presses.size() && FrameOf(presses[next_].at) <= frame) {
    finger.press = true;
    releaseAt_ = frame + std::max(1L, FrameOf(presses[next_].hold));
    ++next_;
  }
  return finger;
}

long PlanCursor::LimitFrames(double limitSeconds) const {
  if (limitSeconds <= 0) {
    const std::vector<PlanPress>& presses = plan_->presses;
    limitSeconds = (presses.empty() ? 0 : presses.back().at + presses.back().hold) + kSettleSeconds;
  }
  return FrameOf(limitSeconds);
}

}  // namespace sim
