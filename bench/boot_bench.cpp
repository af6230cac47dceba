// The real executable, measured from outside as a child process: boot to the home screen and
// peak memory, against the budgets of 200 ms to an interactive home screen and 100 MB resident.
//
// Every run is `panflip --offscreen --fps 60` on a fresh copy of a prepared save folder whose
// player has already agreed to the privacy terms (a later start: no dialog), with a script:
//   home shown   quits once MainPanel is open: the home screen is loaded and drawn
//   interactive  clicks the settings button as soon as a press can reach it (the loading
//                screen has filled its bar and gone), then quits
//   level        closes the level card and plays the busiest map's toss (the developer level
//                override makes the home screen start that map at once)
// Boot times run from the spawn to the log line the game writes as its run stops (right after
// the script's quit), read as it arrives on the pipe. With PANFLIP_BOOT_PROFILE=1 the game also
// prints where the time went (engine/core/BootProfile.h): the phase shares become counters.
// When the app marks the moment its home screen takes input itself, that stamp is used instead
// of the script's quit.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ChildProcess.h"
#include "bench/TossLoop.h"

namespace {

namespace fs = std::filesystem;
using bench::ChildRun;

constexpr const char* kNow = "2026-03-14 10:00:00";

// A scratch folder with the prepared saves and the scripts, made once per process.
struct BootFixture {
  fs::path root;
  fs::path saves;  // the prepared save folder (consent given)
  std::string error;

  BootFixture() {
    std::string pattern = (fs::temp_directory_path() / "panflip-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error = "cannot make a scratch folder";
      return;
    }
    root = pattern;
    saves = root / "saves";
    // The game writes its default records on a first start and then waits for the privacy
    // answer, which a headless run stops at. Agreeing is then one field of the player record.
    const ChildRun first = bench::RunChild(
        {.argv = {PANFLIP_GAME_EXE, "--headless", "--fps", "60", "--save-dir", saves.string(), "--now", kNow}});
    if (!first.ok()) {
      error = "the first start failed:\n" + (first.error.empty() ? first.Tail() : first.error);
      return;
    }
    const fs::path player = saves / "PlayerInfo.json";
    std::ifstream in(player);
    nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object() || !record.contains("IsAgreePrivacy")) {
      error = player.string() + " has no IsAgreePrivacy field";
      return;
    }
    record["IsAgreePrivacy"] = true;
    std::ofstream(player) << record.dump(2) << "\n";
    fs::remove(saves / "PlayerInfo.json.bak");

    Write("home.txt", "wait-panel MainPanel 30\nquit\n");
    Write("interactive.txt", "click MainPanel/Root/Top/Setting 30\nquit\n");
    const int map = bench::BusiestMap();
    std::string level = "wait-panel InfoPanel 30\nclick InfoPanel/Root/Close 10\nwait-level started 10\n";
    double at = 0;
    for (const sim::PlanPress& p : bench::TossPlan(map).presses) {
      char line[96];
      std::snprintf(line, sizeof line, "wait %.3f\npress\nwait %.3f\nrelease\n", p.at - at, p.hold);
      level += line;
      at = p.at + p.hold;
    }
    level += "wait 5\nquit\n";
    Write("level.txt", level);
  }
  ~BootFixture() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }

  void Write(const std::string& name, const std::string& text) const { std::ofstream(root / name) << text; }

  // A fresh copy of the prepared saves for one run.
  std::string FreshSaves() const {
    const fs::path run = root / "run";
    std::error_code ec;
    fs::remove_all(run, ec);
    fs::copy(saves, run, fs::copy_options::recursive, ec);
    return run.string();
  }

  ChildRun Run(const std::string& script, const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> argv = {PANFLIP_GAME_EXE, "--offscreen", "--fps", "60", "--save-dir", FreshSaves(),
                                     "--now", kNow, "--seed", "1", "--script", (root / script).string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return bench::RunChild({.argv = argv, .env = {"PANFLIP_BOOT_PROFILE=1"}, .passSpawnTime = true});
  }
};

const BootFixture& Fixture() {
  static const BootFixture fixture;
  return fixture;
}

// The game's own account of its boot: "boot: decode X ms, saves Y ms, content Z ms, first
// render W ms, interactive T ms".
struct BootLine {
  double decode = 0, saves = 0, content = 0, firstRender = 0, interactive = 0;
  bool found = false;
};

BootLine ParseBootLine(const ChildRun& run) {
  BootLine b;
  if (const bench::ChildLine* line = run.Find("boot: decode"))
    b.found = std::sscanf(line->text.c_str() + line->text.find("boot:"),
                          "boot: decode %lf ms, saves %lf ms, content %lf ms, first render %lf ms, interactive %lf ms",
                          &b.decode, &b.saves, &b.content, &b.firstRender, &b.interactive) == 5;
  return b;
}

int FramesOf(const ChildRun& run) {
  int frames = 0;
  if (const bench::ChildLine* line = run.Find("stopped after")) std::sscanf(line->text.c_str() + line->text.find("stopped after"), "stopped after %d", &frames);
  return frames;
}

void Boot(benchmark::State& state, const char* script) {
  const BootFixture& f = Fixture();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  double decode = 0, saves = 0, content = 0, render = 0, profiled = 0, exitMs = 0, frames = 0;
  long peakKb = 0;
  int markedByApp = 0;
  for (auto _ : state) {
    const ChildRun run = f.Run(script);
    const bench::ChildLine* stopped = run.Find("stopped after");
    const BootLine boot = ParseBootLine(run);
    if (!run.ok() || !stopped) {
      const std::string why = "the game failed:\n" + (run.error.empty() ? run.Tail() : run.error);
      state.SkipWithError(why.c_str());
      return;
    }
    // Printed before the run stopped: the app marked the moment itself.
    const bench::ChildLine* line = run.Find("boot: decode");
    const bool marked = boot.found && line && line->ms < stopped->ms;
    markedByApp += marked;
    state.SetIterationTime((marked ? boot.interactive : stopped->ms) / 1000);
    decode += boot.decode;
    saves += boot.saves;
    content += boot.content;
    render += boot.firstRender;
    profiled += boot.interactive;
    exitMs += run.exitMs;
    frames += FramesOf(run);
    peakKb = std::max(peakKb, run.peakRssKb);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["decode_ms"] = decode / n;
  state.counters["saves_ms"] = saves / n;
  state.counters["content_ms"] = content / n;
  state.counters["first_render_ms"] = render / n;
  state.counters["profile_total_ms"] = profiled / n;  // the game's own clock, from the spawn
  state.counters["exit_ms"] = exitMs / n;             // until the process was reaped
  state.counters["frames"] = frames / n;
  state.counters["marked_by_app"] = markedByApp / n;
  state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024;
}

void BM_BootToHomeShown(benchmark::State& state) { Boot(state, "home.txt"); }
void BM_BootToInteractive(benchmark::State& state) { Boot(state, "interactive.txt"); }
// One boot per repetition: the repetitions give the median and the spread.
BENCHMARK(BM_BootToHomeShown)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootToInteractive)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of any boot: starting the executable (exec, loading and linking its libraries,
// static initialisation) and parsing the command line, without running the game.
void BM_ProcessStartFloor(benchmark::State& state) {
  for (auto _ : state) {
    const ChildRun run = bench::RunChild({.argv = {PANFLIP_GAME_EXE, "--help"}});
    if (!run.ok()) {
      const std::string why = "panflip --help failed:\n" + (run.error.empty() ? run.Tail() : run.error);
      state.SkipWithError(why.c_str());
      return;
    }
    state.SetIterationTime(run.exitMs / 1000);
  }
}
BENCHMARK(BM_ProcessStartFloor)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak resident memory over a whole run: boot, the home screen starting the level at once, the
// toss, 5 s after it.
void BM_LevelPeakMemory(benchmark::State& state) {
  const BootFixture& f = Fixture();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  const int map = bench::BusiestMap();
  long peakKb = 0;
  for (auto _ : state) {
    const ChildRun run = f.Run("level.txt", {"--test-level", std::to_string(map)});
    if (!run.ok()) {
      const std::string why = "the level run failed:\n" + (run.error.empty() ? run.Tail() : run.error);
      state.SkipWithError(why.c_str());
      return;
    }
    state.SetIterationTime(run.exitMs / 1000);
    peakKb = std::max(peakKb, run.peakRssKb);
  }
  state.counters["map"] = map;
  state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(BM_LevelPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
