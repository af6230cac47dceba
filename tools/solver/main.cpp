// solver: plays a map headless and reports which inputs win it.
//
//   solver --map 7                 the toss grid on map 7: each plan's result and the win share
//   solver --map 7 --plan p.txt    one plan (LevelPlan text) on map 7
//
// Each plan is a fresh game process state; results are deterministic for a given build.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Log.h"
#include "sim/LevelPlan.h"
#include "sim/LevelSim.h"
#include "tools/solver/TossGrid.h"

namespace {

sim::PlanResult Play(const sim::LevelPlan& plan, const sim::PlayOptions& play, const std::string& content) {
  sim::LevelSim run({.contentDir = content});
  return sim::PlayPlan(run, plan, play);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Plays a Pan Flip map headless and reports which inputs win it."};
  sim::PlayOptions play;
  std::string content = PANFLIP_CONTENT_DIR;
  std::string planFile;
  bool verbose = false;
  cli.add_option("--map", play.mapId, "map id (Map/<id>.json)")->required();
  cli.add_option("--plan", planFile, "play this plan only (LevelPlan text)");
  cli.add_option("--limit", play.limitSeconds, "seconds after the start before a plan counts as lost");
  cli.add_option("--content", content, "built content folder");
  cli.add_flag("--verbose", verbose, "keep the game's log lines");
  CLI11_PARSE(cli, argc, argv);
  if (!verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Error);

  std::vector<sim::LevelPlan> plans;
  if (!planFile.empty()) {
    std::ifstream in(planFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<sim::LevelPlan> plan = sim::LevelPlan::Parse(text.str(), &error);
    if (!in || !plan) {
      std::cerr << planFile << ": " << (in ? error : "cannot be read") << "\n";
      return 2;
    }
    plans.push_back(*plan);
  } else {
    plans = solver::TossGrid{}.Plans();
  }

  int wins = 0;
  for (const sim::LevelPlan& plan : plans) {
    const sim::PlanResult r = Play(plan, play, content);
    if (!r.loaded) {
      std::cerr << "map " << play.mapId << ": " << r.error << "\n";
      return 2;
    }
    wins += r.won;
    std::string presses;
    for (const sim::PlanPress& p : plan.presses) presses += " " + std::to_string(p.at).substr(0, 5) + "/" + std::to_string(p.hold).substr(0, 4);
    char where[48] = "piece lost";
    if (!r.pieceLost) std::snprintf(where, sizeof where, "piece at (%.1f, %.1f)", r.pieceX, r.pieceY);
    std::printf("%s %6.2fs pieces %d %-24s |%s\n", r.won ? "WIN " : "lost", r.seconds, r.piecesUsed, where, presses.c_str());
  }
  std::printf("map %d: %d of %zu plans win (%.0f%%)\n", play.mapId, wins, plans.size(),
              plans.empty() ? 0.0 : 100.0 * wins / static_cast<double>(plans.size()));
  return 0;
}
