// solver: plays a map headless and reports which inputs win it.
//
//   solver --map 7                 the toss grid on map 7: each plan's result and the win share
//   solver --map 7 --plan p.txt    one plan (LevelPlan text) on map 7
//   solver --map 7 --plan p.txt --shot map7.png [--shot-at 3]
//                                  also a picture of the main camera, by default where the plan
//                                  ended, or the given seconds after the start
//
// Each plan is a fresh game process state; results are deterministic for a given build.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "sim/LevelPlan.h"
#include "sim/LevelSim.h"
#include "tools/solver/TossGrid.h"

namespace {

sim::PlanResult Play(const sim::LevelPlan& plan, const sim::PlayOptions& play, const std::string& content) {
  sim::LevelSim run({.contentDir = content});
  return sim::PlayPlan(run, plan, play);
}

// The portrait reference screen at half size.
constexpr int kShotWidth = 540, kShotHeight = 1170;

// Plays `plan` (cut at `at` seconds when given) with a software renderer attached and saves what
// the main camera shows as a PNG.
int Shot(sim::LevelPlan plan, sim::PlayOptions play, const std::string& content, double at, const std::string& file) {
  auto platform = engine::Platform::Create({.mode = engine::RunMode::Offscreen, .width = 64, .height = 64});
  std::unique_ptr<engine::Renderer> renderer = platform ? engine::Renderer::Create(*platform) : nullptr;
  if (!renderer) {
    std::cerr << "no offscreen renderer on this machine\n";
    return 2;
  }
  sim::LevelSim run({.contentDir = content});
  engine::RenderSystem::Get().SetRenderer(renderer.get());
  engine::RenderSystem::Get().SetScreenSize({kShotWidth, kShotHeight});
  engine::UISystem::Get().SetScreenSize({kShotWidth, kShotHeight});
  if (at >= 0) {
    play.limitSeconds = at;
    std::erase_if(plan.presses, [at](const sim::PlanPress& p) { return p.at >= at; });
  }
  const sim::PlanResult r = sim::PlayPlan(run, plan, play);
  engine::Camera* camera = engine::Camera::main();
  const bool saved = r.loaded && camera && engine::ImageFile::SavePng(camera->RenderToImage(kShotWidth, kShotHeight), file);
  engine::RenderSystem::Get().SetRenderer(nullptr);
  if (!saved) {
    std::cerr << "map " << play.mapId << ": " << (r.loaded ? "the picture could not be taken" : r.error) << "\n";
    return 2;
  }
  std::cout << "wrote " << file << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Plays a Pan Flip map headless and reports which inputs win it."};
  sim::PlayOptions play;
  std::string content = PANFLIP_CONTENT_DIR;
  std::string planFile;
  bool verbose = false;
  std::string shot;
  double shotAt = -1;
  cli.add_option("--map", play.mapId, "map id (Map/<id>.json)")->required();
  cli.add_option("--plan", planFile, "play this plan only (LevelPlan text)");
  cli.add_option("--limit", play.limitSeconds, "seconds after the start before a plan counts as lost");
  cli.add_option("--content", content, "built content folder");
  cli.add_option("--shot", shot, "save a picture of the main camera (PNG)");
  cli.add_option("--shot-at", shotAt, "seconds after the start for the picture (default: the end)");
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

  if (!shot.empty()) return Shot(plans.front(), play, content, shotAt, shot);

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
