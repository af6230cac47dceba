/*
 * Reads and writes a list of timed finger presses as text, and plays such a list against a
 * simulated level. Parse and ToText share the "press AT HOLD" line form. PlayPlan starts the
 * models, sets the balance and the map, loads the level, lets the card stand and closes it. From
 * there one loop releases, presses and steps the simulation frame by frame until the win or the
 * limit, and the outcome is then read from the level.
 */
#include "sim/LevelPlan.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/physics/Rigidbody2D.h"
#include "game/level/BaseHand.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace sim {

namespace {
// Long enough for a tossed piece to land, roll and come to rest.
constexpr double kSettleSeconds = 20;
}  // namespace

std::string LevelPlan::ToText() const {
  std::string out;
  char line[64];
  for (const PlanPress& p : presses) {
    std::snprintf(line, sizeof line, "press %.3f %.3f\n", p.at, p.hold);
    out += line;
  }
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
    // Cutting the line at "#" before splitting it lets a comment follow a press. A line left blank
    // is skipped but still counts in the error's line number.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word != "press") return fail("unknown command \"" + word + "\"");
    PlanPress p;
    if (!(words >> p.at >> p.hold) || !std::isfinite(p.at) || !std::isfinite(p.hold) || p.at < 0 || p.hold <= 0)
      return fail("press needs a start and a hold, in seconds (start >= 0, hold > 0)");
    if (words >> word) return fail("press takes two numbers");
    // Touching presses are accepted: after "press 2 0.5" the next may start at 2.5 but not at 2.4.
    if (!plan.presses.empty() && p.at < plan.presses.back().at + plan.presses.back().hold)
      return fail("a press must start after the previous one ends");
    plan.presses.push_back(p);
  }
  return plan;
}

PlanResult PlayPlan(LevelSim& sim, const LevelPlan& plan, const PlayOptions& options) {
  PlanResult result;
  if (!sim.StartModels(&result.error)) return result;
  // world() goes through the player model, so this has to follow a successful StartModels.
  sim.world().SetCurrency(game::CurrencyType::Coin, options.bacon);
  game::DataContral::TestLv = options.mapId;
  if (!sim.LoadLevel(options.mode, &result.error)) return result;
  result.loaded = true;
  sim.RunFor(options.cardSeconds);
  sim.CloseLevelCard();

  // Frames are counted from the close of the card; a press goes down on frame round(at × fps)
  // and up `hold` later, never in the frame it went down.
  const auto frameOf = [](double seconds) { return static_cast<long>(std::lround(seconds * LevelSim::kFps)); };
  double limitSeconds = options.limitSeconds;
  if (limitSeconds <= 0)
    limitSeconds = (plan.presses.empty() ? 0 : plan.presses.back().at + plan.presses.back().hold) + kSettleSeconds;
  const long limit = frameOf(limitSeconds);
  size_t next = 0;
  long releaseAt = -1;
  long frame = 0;
  // The hand takes a new piece once it is back from letting one go: the piece it held before is
  // the one in play.
  engine::Ref<game::Meat> inHand = sim.meat();
  engine::Ref<game::Meat> inPlay;
  for (; frame < limit && !sim.Won(); ++frame) {
    // The release comes before the press, so a press can go down on the very frame the previous
    // one ends. "press 2.50 0.30" goes down on frame 150 and up on frame 168.
    if (releaseAt == frame) {
      LevelSim::Release();
      releaseAt = -1;
    }
    if (releaseAt < 0 && next < plan.presses.size() && frameOf(plan.presses[next].at) <= frame) {
      LevelSim::Press();
      releaseAt = frame + std::max(1L, frameOf(plan.presses[next].hold));
      ++next;
    }
    sim.Step();
    if (game::Meat* now = sim.meat(); now != inHand.Get()) {
      inPlay = inHand;
      inHand = now;
    }
  }
  // A run stopped in the middle of a press still lets the key go.
  if (releaseAt >= 0) LevelSim::Release();
  result.won = sim.Won();
  result.seconds = static_cast<double>(frame) / LevelSim::kFps;
  result.piecesUsed = sim.control().UseBaconNum;
  result.gameTime = sim.control().GameTime;
  result.pieceLost = !inPlay;
  if (game::Meat* piece = inPlay.Get()) {
    // Without a centre bone the position stays at 0, 0.
    if (engine::Rigidbody2D* centre = piece->CenterBone()) {
      result.pieceX = centre->position().x;
      result.pieceY = centre->position().y;
    }
  }
  return result;
}

}  // namespace sim
