// solver: plays a map headless and reports which inputs win it.
//
//   solver --map 7                 the toss grid on map 7: each plan's result and the win share
//   solver --plan p.plan           one plan (LevelPlan text) on its map (or --map's)
//   solver --map 7 --sample 512 [--pieces 3] [--seed 2026] [--jobs 8] [--save best.plan]
//                                  the difficulty: a seeded sample of random strategies
//   solver --map 7 --solve [--time-limit 60] [--save 7.plan]
//                                  searches for the shortest win (fewest pieces, then soonest)
//                                  on all cores: the sample's strategies first, then on up to the
//                                  time limit if none won with one piece; reports how long it took
//   solver --all --solve --save-dir tests/data/solutions
//                                  the same for every map of the content, one <map>.plan each
//   solver --all --sample 512 --table levels.md
//                                  the same for every map of the content, as one table in the
//                                  order a player meets them (main levels, then the king list)
//   solver --map 1 --sample 512 --breakdown
//                                  also where the one-piece wins spend their time from the card,
//                                  and which strategies needed a second toss
//   solver --map 1 --strategy 37 --save s37.plan
//                                  plays strategy 37 of the sample and saves its presses (look at
//                                  it with --plan s37.plan --shot)
//   solver --map 7 --plan p.txt --shot map7.png [--shot-at 3]
//                                  also a picture of the main camera, by default where the plan
//                                  ended, or the given seconds after the start
//
// Each plan is a fresh game process state; results are deterministic for a given build.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <iostream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/config/GameConfigurations.h"
#include "game/level/CameraControl.h"
#include "sim/PlayPlan.h"
#include "sim/LevelSim.h"
#include "tools/solver/Sample.h"
#include "tools/solver/TossGrid.h"

namespace {

// Builds a new LevelSim for each plan, so that a plan does not start from the level the one before
// it left behind.
sim::PlanResult Play(const sim::LevelPlan& plan, const sim::PlayOptions& play, const std::string& content) {
  sim::LevelSim run({.contentDir = content});
  return sim::PlayPlan(run, plan, play);
}

// The portrait reference screen at half size.
constexpr int kShotWidth = 540, kShotHeight = 1170;

// Plays `plan` (cut at `at` seconds when given) with a software renderer attached and saves what
// the main camera shows as a PNG.
int Shot(sim::LevelPlan plan, sim::PlayOptions play, const std::string& content, double at, const std::string& file,
         bool showCamera) {
  // The window's size does not matter for the picture: RenderToImage is given its own width and
  // height below.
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
  // A negative `at` means no time was given and the plan runs to its end. Otherwise the game stops
  // at `at` and later presses are dropped: with 3, presses at 2.5 and 4.1 leave only the one at
  // 2.5. A kept press keeps its full hold, even where that reaches past `at`.
  if (at >= 0) {
    play.limitSeconds = at;
    std::erase_if(plan.presses, [at](const sim::PlanPress& p) { return p.at >= at; });
  }
  const sim::PlanResult r = sim::PlayPlan(run, plan, play);
  // The show camera makes the finish screen's picture, 562 × 1000.
  engine::Camera* camera = engine::Camera::main();
  int width = kShotWidth, height = kShotHeight;
  if (showCamera) {
    // Without a CameraControl the camera is null, which ends in the failure message below instead
    // of a crash.
    camera = game::CameraControl::Inst ? game::CameraControl::Inst->ShowCam.Get() : nullptr;
    width = 562;
    height = 1000;
  }
  // Tested from left to right, so nothing is drawn for a map that did not load. `run` has to be
  // alive here, since the camera belongs to the level it plays.
  const bool saved = r.loaded && camera && engine::ImageFile::SavePng(camera->RenderToImage(width, height), file);
  // The render system outlives this function while `renderer` is destroyed at its end, so the
  // pointer is taken back first, before the failure return as well.
  engine::RenderSystem::Get().SetRenderer(nullptr);
  if (!saved) {
    std::cerr << "map " << play.mapId << ": " << (r.loaded ? "the picture could not be taken" : r.error) << "\n";
    return 2;
  }
  std::cout << "wrote " << file << "\n";
  return 0;
}

// Every map file of the content (Map/<id>.json), by id.
std::vector<int> AllMaps(const std::string& content) {
  std::vector<int> ids;
  std::error_code ec;
  // With `ec`, a Map folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(content + "/Map", ec)) {
    const std::string stem = entry.path().stem().string();
    // The digit test keeps std::stoi from throwing on a name like "README" or reading 7 out of
    // "7b". The empty test is needed because all_of is true for an empty name.
    if (entry.path().extension() == ".json" && !stem.empty() && std::all_of(stem.begin(), stem.end(), ::isdigit))
      ids.push_back(std::stoi(stem));
  }
  // Directory order is unspecified; sorting the numbers, not the names, puts 10 after 9.
  std::sort(ids.begin(), ids.end());
  return ids;
}

struct TableRow {
  int map = 0;
  std::string level;  // empty: no table plays the map as a main or king level
};

// The maps in the order a player meets them: the main levels, then the king list, then any
// other map of the content (the daily challenge plays main maps).
std::vector<TableRow> PlayOrder(const std::string& content) {
  std::vector<TableRow> rows;
  std::set<int> listed;
  if (const auto tables = sim::BuiltTables(content)) {
    int n = 0;
    for (const auto& row : tables->m_LevelData) {
      rows.push_back({row.MapID, std::to_string(++n)});
      listed.insert(row.MapID);
    }
    n = 0;
    for (const auto& row : tables->m_KingLevelData) {
      rows.push_back({row.MapID, "King " + std::to_string(++n)});
      listed.insert(row.MapID);
    }
  }
  for (int map : AllMaps(content))
    if (!listed.count(map)) rows.push_back({map, ""});
  return rows;
}

bool WritePlan(const std::string& file, const std::string& comment, const sim::LevelPlan& plan) {
  std::ofstream out(file, std::ios::trunc);
  out << "# " << comment << "\n" << plan.ToText();
  if (!out) std::cerr << file << ": cannot be written\n";
  return static_cast<bool>(out);
}

int Solve(int map, const solver::SampleSettings& settings, double timeLimit, const std::string& save) {
  const solver::SolveResult s = solver::SolveMap(map, settings, timeLimit);
  if (!s.loaded) {
    std::cerr << "map " << map << ": " << s.error << "\n";
    return 2;
  }
  if (!s.best) {
    std::printf("map %d: no win in %d strategies, %.1f s (the limit is %.0f s)\n", map, s.tried, s.elapsedSeconds,
                timeLimit);
    return 1;
  }
  std::printf("map %d: solved in %.1f s%s after %d strategies: %d piece(s), won %.2f s after the card closed\n%s",
              map, s.elapsedSeconds, s.timedOut ? " (the time limit, best so far)" : "", s.tried, s.best->pieces,
              s.best->seconds, s.best->plan.ToText().c_str());
  if (!save.empty()) {
    char comment[160];
    std::snprintf(comment, sizeof comment, "Map %d: found by the solver (seed %llu), %d piece(s), won after %.2f s", map,
                  static_cast<unsigned long long>(settings.seed), s.best->pieces, s.best->seconds);
    if (!WritePlan(save, comment, s.best->plan)) return 2;
  }
  return 0;
}

void PrintBreakdown(const solver::PaceBreakdown& pace) {
  if (pace.wins == 0) return;
  std::printf("  %d one-piece wins, medians: card close → let-go %.2f s, let-go → seen lying in the pan %.2f s, "
              "→ first toss %.2f s, first toss → win %.2f s\n",
              pace.wins, pace.letGo, pace.drop, pace.look, pace.firstToss);
  std::printf("  never seen lying in the pan: %d; won after a second toss: %d (%.0f %%)", pace.neverSeen, pace.retossed,
              100.0 * pace.retossed / pace.wins);
  const size_t shown = std::min<size_t>(pace.retossedStrategies.size(), 12);
  for (size_t i = 0; i < shown; ++i) std::printf("%s%d", i ? " " : ", strategies ", pace.retossedStrategies[i]);
  std::printf("%s\n", shown < pace.retossedStrategies.size() ? " …" : "");
}

// Strategy `index` of the sample on `map`: how it went, and its presses saved as a plan.
int PlayStrategy(int map, const solver::SampleSettings& settings, int index, const std::string& save) {
  const sim::StrategyResult r = solver::PlaySampleStrategy(map, settings, index);
  if (!r.result.loaded) {
    std::cerr << "map " << map << ": " << r.result.error << "\n";
    return 2;
  }
  sim::LevelPlan plan = r.recorded;
  plan.mapId = map;
  std::printf("strategy %d: %s after %.2f s, %d piece(s), last toss at %.2f s\n%s", index, r.result.won ? "won" : "lost",
              r.result.seconds, r.result.piecesUsed, r.lastTossSeconds, plan.ToText().c_str());
  if (save.empty()) return 0;
  char comment[160];
  std::snprintf(comment, sizeof comment, "Map %d: strategy %d of the sample (seed %llu)", map, index,
                static_cast<unsigned long long>(settings.seed));
  return WritePlan(save, comment, plan) ? 0 : 2;
}

int Sample(const std::vector<TableRow>& maps, const solver::SampleSettings& settings, const std::string& table,
           const std::string& save, bool breakdown) {
  std::vector<solver::MapDifficulty> results;
  bool allWinnable = true;
  for (const auto& [map, level] : maps) {
    solver::MapDifficulty d = solver::MeasureMap(map, settings);
    d.level = level;
    allWinnable = allWinnable && d.wins > 0;
    std::printf("map %3d: %s\n", map,
                !d.loaded     ? d.error.c_str()
                : d.wins == 0 ? "no win in the sample"
                              : (std::to_string(d.wins) + " of " + std::to_string(d.played) + " win (" +
                                 std::to_string(static_cast<int>(std::lround(100 * d.winShare))) + "%), best " +
                                 std::to_string(d.best ? d.best->pieces : 0) + " piece(s)")
                                    .c_str());
    if (breakdown) PrintBreakdown(d.pace);
    std::fflush(stdout);
    results.push_back(std::move(d));
  }
  const std::string text = solver::DifficultyTable(results, settings);
  std::printf("\n%s", text.c_str());
  if (!table.empty()) {
    std::ofstream out(table, std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << table << ": cannot be written\n";
      return 2;
    }
  }
  if (!save.empty() && results.size() == 1) {
    if (!results[0].best) {
      std::cerr << "no winning plan to save\n";
      return 1;
    }
    char comment[160];
    std::snprintf(comment, sizeof comment, "Map %d: best of a sample of %d (seed %llu), %d piece(s), won after %.2f s",
                  results[0].mapId, settings.strategies, static_cast<unsigned long long>(settings.seed),
                  results[0].best->pieces, results[0].best->seconds);
    if (!WritePlan(save, comment, results[0].best->plan)) return 2;
  }
  return allWinnable ? 0 : 1;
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
  bool showCamera = false;
  solver::SampleSettings sample;
  sample.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  bool all = false;
  std::string table, save;
  bool solve = false;
  std::string saveDir;
  double timeLimit = 60;
  bool breakdown = false;
  int strategy = -1;
  cli.add_option("--map", play.mapId, "map id (Map/<id>.json)");
  cli.add_flag("--all", all, "every map of the content (with --sample)");
  cli.add_option("--sample", sample.strategies,
                 "measure the difficulty with this many random strategies (with --solve: try at least this many; "
                 "default 512)");
  cli.add_option("--pieces", sample.maxPieces, "pieces a strategy may use");
  cli.add_option("--seed", sample.seed, "seed of the sample");
  cli.add_option("--jobs", sample.jobs, "worker processes (default: one per core)");
  cli.add_flag("--solve", solve, "search for the shortest winning input, on all cores");
  cli.add_option("--save-dir", saveDir, "with --all --solve: write each map's win to DIR/<map>.plan");
  cli.add_option("--time-limit", timeLimit, "with --solve: seconds of search before giving up (default 60)");
  cli.add_flag("--breakdown", breakdown, "with --sample: where the one-piece wins spend their time");
  cli.add_option("--strategy", strategy, "play this strategy of the sample (numbered from 0) and report it");
  cli.add_option("--table", table, "write the difficulty table (Markdown) to this file");
  cli.add_option("--save", save, "write the best winning plan (of --solve or --sample) or the --strategy played to this file");
  cli.add_option("--plan", planFile, "play this plan only (LevelPlan text)");
  cli.add_option("--limit", play.limitSeconds, "seconds after the start before a plan counts as lost");
  cli.add_option("--content", content, "built content folder");
  cli.add_option("--card", play.cardSeconds, "seconds the level card stays open before play starts");
  cli.add_option("--shot", shot, "save a picture of the main camera (PNG)");
  cli.add_flag("--show-camera", showCamera, "the picture is the finish screen's (the show camera)");
  cli.add_option("--shot-at", shotAt, "seconds after the start for the picture (default: the end)");
  cli.add_flag("--verbose", verbose, "keep the game's log lines");
  CLI11_PARSE(cli, argc, argv);
  if (!verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  sample.contentDir = content;
  const bool sampling = cli.count("--sample") > 0;

  std::vector<sim::LevelPlan> plans;
  if (!planFile.empty()) {
    std::string error;
    std::optional<sim::LevelPlan> plan = sim::LevelPlan::Load(planFile, &error);
    if (!plan) {
      std::cerr << error << "\n";
      return 2;
    }
    if (play.mapId == 0) play.mapId = plan->mapId;
    plans.push_back(*plan);
  }
  if (!all && play.mapId == 0) {
    std::cerr << "give --map N, --all or a --plan that names its map\n";
    return 2;
  }
  if (solve && all) {
    // Every map, one after the other; a map without a win leaves its old file alone.
    std::error_code ec;
    if (!saveDir.empty()) std::filesystem::create_directories(saveDir, ec);
    int worst = 0;
    for (int map : AllMaps(content))
      worst = std::max(worst, Solve(map, sample, timeLimit,
                                    saveDir.empty() ? "" : saveDir + "/" + std::to_string(map) + ".plan"));
    return worst;
  }
  if (solve) return Solve(play.mapId, sample, timeLimit, save);
  if (strategy >= 0) return PlayStrategy(play.mapId, sample, strategy, save);
  if (sampling)
    return Sample(all ? PlayOrder(content) : std::vector<TableRow>{{play.mapId, ""}}, sample, table, save, breakdown);
  if (plans.empty()) plans = solver::TossGrid{}.Plans();

  if (!shot.empty()) return Shot(plans.front(), play, content, shotAt, shot, showCamera);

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
