// The whole game as a player gets it: the real executable run as a child process, measured from
// outside and by its own frame profile (app/FrameProfile.h, PANFLIP_FRAME_PROFILE).
//
//   BM_GameRun/w/h       a stored winning plan played in the game, offscreen at w × h
//                        (`panflip --offscreen --size WxH --replay <map>.plan`): the loading
//                        screen, the level card, the level with its bar, the win and the finish
//                        screen held for 4 s. Counters: the median frame of each screen (ms) and
//                        the run's peak resident memory (wait4's ru_maxrss, MB).
//   BM_WindowedBoot      a boot in a real window on an X server of its own (Xvfb, the Mesa GL
//                        renderer), to the home screen taking input: the time beyond the loading
//                        bar's designed 1.5 s, peak resident memory, and how much of it is the
//                        process's anonymous memory (heaps) and how much its mapped files (the
//                        program's and the libraries' code, the GL driver's among them).
// Each iteration is one process; run them with repetitions for the spread.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ChildProcess.h"
#include "bench/TossLoop.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;

// The stored plan a whole-game run plays: the map with the most contacts, else map 1.
std::string PlanFile() {
  const std::string dir = PANFLIP_SOLUTIONS_DIR;
  const std::string busy = dir + "/" + std::to_string(bench::MostContactsMap()) + ".plan";
  return fs::exists(busy) ? busy : dir + "/1.plan";
}

std::string ScratchFile(const std::string& name) {
  return (fs::temp_directory_path() / ("panflip-bench-" + std::to_string(getpid()) + "-" + name)).string();
}

nlohmann::json ReadProfile(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

double MedianMs(const nlohmann::json& profile, const char* screen) {
  const auto& screens = profile["screens"];
  return screens.contains(screen) ? screens[screen].value("median_ms", 0.0) : 0.0;
}

void BM_GameRun(benchmark::State& state) {
  const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  const std::string plan = PlanFile(), profilePath = ScratchFile("frames.json");
  double level = 0, finish = 0, loading = 0, peakMb = 0;
  for (auto _ : state) {
    const bench::ChildRun run = bench::RunChild({.argv = {PANFLIP_GAME_EXE, "--offscreen", "--size", size, "--replay", plan},
                                                 .env = {"PANFLIP_FRAME_PROFILE=" + profilePath},
                                                 .timeoutSeconds = 120});
    const nlohmann::json profile = ReadProfile(profilePath);
    if (!run.ok() || !run.Find("won with") || !profile.is_object()) {
      const std::string why = "the plan run failed:\n" + (run.error.empty() ? run.Tail() : run.error);
      state.SkipWithError(why.c_str());
      return;
    }
    state.SetIterationTime(run.exitMs / 1000);
    level = MedianMs(profile, "GamePanel");
    finish = MedianMs(profile, "FinishPanel");
    loading = MedianMs(profile, "LoadPanel");
    peakMb = static_cast<double>(run.peakRssKb) / 1024;
  }
  std::error_code ec;
  fs::remove(profilePath, ec);
  state.counters["map"] = std::stoi(fs::path(plan).stem().string());
  state.counters["level_ms"] = level;
  state.counters["finish_ms"] = finish;
  state.counters["loading_ms"] = loading;
  state.counters["peak_rss_mb"] = peakMb;
}
BENCHMARK(BM_GameRun)
    ->Args({450, 975})
    ->Args({540, 1170})
    ->Args({1080, 2340})
    ->ArgNames({"w", "h"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WindowedBoot(benchmark::State& state) {
  const testing_support::XServer x;
  if (!x.ready()) {
    state.SkipWithError("Xvfb could not be started (install the xvfb package)");
    return;
  }
  // A save whose player agreed to the privacy terms: the boot goes straight to the home screen.
  const std::string saves = ScratchFile("saves"), script = ScratchFile("boot.txt"), profilePath = ScratchFile("boot.json");
  fs::create_directories(saves);
  std::ofstream(fs::path(saves) / "PlayerInfo.json") << "{\"IsAgreePrivacy\": true}\n";
  std::ofstream(script) << "click MainPanel/Root/Top/Setting 30\nquit\n";
  double beyondBar = 0, peakMb = 0, anonymousMb = 0, filesMb = 0, mallocMb = 0;
  for (auto _ : state) {
    const bench::ChildRun run = bench::RunChild(
        {.argv = {PANFLIP_GAME_EXE, "--save-dir", saves, "--script", script},
         .env = {"DISPLAY=" + x.display(), "PANFLIP_BOOT_PROFILE=1", "PANFLIP_FRAME_PROFILE=" + profilePath},
         .passSpawnTime = true});
    const nlohmann::json profile = ReadProfile(profilePath);
    double interactive = 0;
    const bench::ChildLine* line = run.Find("interactive ");
    if (line) std::sscanf(line->text.c_str() + line->text.find("interactive "), "interactive %lf", &interactive);
    if (!run.ok() || interactive <= 0 || !profile.is_object()) {
      const std::string why = "the windowed boot failed:\n" + (run.error.empty() ? run.Tail() : run.error);
      state.SkipWithError(why.c_str());
      break;
    }
    constexpr double kBarMs = 1500;  // the loading bar fills for 1.5 s by design
    beyondBar = interactive - kBarMs;
    state.SetIterationTime(beyondBar / 1000);
    peakMb = static_cast<double>(run.peakRssKb) / 1024;
    const nlohmann::json& memory = profile["memory"];
    anonymousMb = memory.value("anonymous_mib", 0.0);
    filesMb = memory.value("files_mib", 0.0);
    mallocMb = memory.value("malloc_mib", 0.0);
  }
  std::error_code ec;
  fs::remove_all(saves, ec);
  fs::remove(script, ec);
  fs::remove(profilePath, ec);
  state.counters["peak_rss_mb"] = peakMb;
  state.counters["anonymous_mb"] = anonymousMb;
  state.counters["files_mb"] = filesMb;
  state.counters["malloc_mb"] = mallocMb;
}
BENCHMARK(BM_WindowedBoot)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
