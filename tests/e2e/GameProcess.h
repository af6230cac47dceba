#pragma once
// The built game executable run as a child process, as a player's machine starts it, but
// without a window (--headless), at a fixed frame rate, seed and local time, with a save folder
// of its own, the simulated ad service's settings and a script of input; then its exit code,
// its output and its state dump (see app/StateDump.h) read back.
//
//   GameProcess game;
//   game.WritePlayer({{"IsAgreePrivacy", true}});
//   const GameRun run = game.Run("click MainPanel/Root/Middle/Start\nwait-level started\n");
//   EXPECT_EQ(run.level()["mode"], "Main") << run.Describe();
//
// Every run of one GameProcess shares its save folder, so a test can start the game again
// from what the previous run saved. A run recorded with "--record FILE" plays back with
// Replay(FILE).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace e2e {

using nlohmann::json;

// What one run of the game left behind.
struct GameRun {
  int exitCode = -1;  // the process's exit status; -1 when it did not exit by itself
  std::string out, err;
  json dump;  // the state dump at the end of the run; null when none was written

  const json& level() const { return dump.at("level"); }
  // The world record as the game would save it.
  const json& world() const { return dump.at("records").at("PlayerInfo").at("WorldInfos").at(0); }
  int bacon() const { return world().at("Currency").at(0).get<int>(); }
  // The open panels, in stack order.
  std::vector<std::string> panels() const { return Panels(dump); }
  bool PanelOpen(const std::string& name) const { return PanelOpen(dump, name); }
  // The same for a dump a script wrote on the way.
  static std::vector<std::string> Panels(const json& dump) {
    std::vector<std::string> names;
    if (dump.is_object())
      for (const json& p : dump.at("panels")) names.push_back(p.at("name").get<std::string>());
    return names;
  }
  static bool PanelOpen(const json& dump, const std::string& name) {
    for (const std::string& p : Panels(dump))
      if (p == name) return true;
    return false;
  }
  static std::string TopPanel(const json& dump) {
    const std::vector<std::string> names = Panels(dump);
    return names.empty() ? "" : names.back();
  }
  // Whether "Panel/Path/To/Button" is a button the player can see (pressable or not).
  bool ShowsButton(const std::string& path) const { return ShowsButton(dump, path); }
  static bool ShowsButton(const json& dump, const std::string& path) {
    const size_t slash = path.find('/');
    if (!dump.is_object()) return false;
    for (const json& p : dump.at("panels"))
      if (p.at("name") == path.substr(0, slash)) return p.at("buttons").contains(path.substr(slash + 1));
    return false;
  }
  // The analytics events of this name, in the order they were sent.
  std::vector<json> Events(const std::string& name) const {
    std::vector<json> found;
    if (dump.is_object())
      for (const json& e : dump.at("events"))
        if (e.at("name") == name) found.push_back(e);
    return found;
  }
  bool Logged(const std::string& text) const {
    if (dump.is_object())
      for (const json& l : dump.at("log"))
        if (l.at("text").get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }
  // For failure messages: how the run ended and the end of what it wrote to stderr.
  std::string Describe() const {
    const std::string tail = err.size() > 1500 ? "..." + err.substr(err.size() - 1500) : err;
    return "exit code " + std::to_string(exitCode) + ", stderr:\n" + tail;
  }
};

// A content folder for runs that need a map of their own: the build's content (linked, not
// copied) with extra files under Map/.
class ContentWithMaps {
 public:
  ContentWithMaps() {
    namespace fs = std::filesystem;
    const fs::path built = PANFLIP_CONTENT_DIR;
    for (const fs::directory_entry& e : fs::directory_iterator(built))
      if (e.path().filename() != "Map") fs::create_directory_symlink(e.path(), dir_.path() / e.path().filename());
    fs::create_directories(dir_.path() / "Map");
    for (const fs::directory_entry& e : fs::directory_iterator(built / "Map"))
      fs::create_symlink(e.path(), dir_.path() / "Map" / e.path().filename());
  }
  void AddMap(int id, const std::string& prefab) {
    testing_support::WriteFile(dir_.path() / "Map" / (std::to_string(id) + ".json"), prefab);
  }
  std::string str() const { return dir_.str(); }

 private:
  testing_support::TempDir dir_;
};

class GameProcess {
 public:
  // A run that has not ended after this long is stuck; it is killed and reported as such.
  static constexpr std::chrono::seconds kStuckAfter{120};

  // The fixed start of every run; tests may change them before Run.
  std::string now = "2026-03-14 10:00:00";
  std::string seed = "7";
  std::string ads = "video=1";  // short advertisements; headless runs watch them unless told
  std::string content;          // empty: the build's content folder

  GameProcess() { std::filesystem::create_directories(saveDir()); }

  std::filesystem::path saveDir() const { return dir_.path() / "save"; }
  // A file of this test's own (for a script's "dump FILE"), and such a dump read back.
  std::string File(const std::string& name) const { return (dir_.path() / name).string(); }
  json ReadDump(const std::string& name) const {
    return json::parse(testing_support::ReadFile(File(name)), nullptr, false);
  }

  // The player record the next run loads; fields left out take their defaults.
  void WritePlayer(const json& player) const {
    testing_support::WriteFile(saveDir() / "PlayerInfo.json", player.dump(2));
  }
  // The player record as the last run saved it; null when there is none.
  json SavedPlayer() const {
    const std::filesystem::path file = saveDir() / "PlayerInfo.json";
    if (!std::filesystem::exists(file)) return nullptr;
    return json::parse(testing_support::ReadFile(file), nullptr, false);
  }

  // Runs the game with `script`; `args` follow the fixed options.
  GameRun Run(const std::string& script, const std::vector<std::string>& args = {}) {
    const std::string n = std::to_string(++runs_);
    const std::filesystem::path scriptFile = dir_.path() / ("script" + n + ".txt");
    const std::filesystem::path dumpFile = dir_.path() / ("dump" + n + ".json");
    testing_support::WriteFile(scriptFile, script);
    std::vector<std::string> argv = {"--headless",  "--fps",       "60",
                                     "--seed",      seed,          "--now",
                                     now,           "--save-dir",  saveDir().string(),
                                     "--ads",       ads,           "--script",
                                     scriptFile.string(), "--dump-state", dumpFile.string()};
    if (!content.empty()) argv.insert(argv.end(), {"--content", content});
    argv.insert(argv.end(), args.begin(), args.end());
    GameRun run = Exec(argv, dir_.path() / ("run" + n));
    if (std::filesystem::exists(dumpFile)) run.dump = json::parse(testing_support::ReadFile(dumpFile), nullptr, false);
    return run;
  }

  // Plays a recording back (--replay) headless, against this process's content folder; the
  // replay lays out the save files it carries in a folder of its own unless `args` give one.
  GameRun Replay(const std::string& recording, const std::vector<std::string>& args = {}) {
    const std::string n = std::to_string(++runs_);
    const std::filesystem::path dumpFile = dir_.path() / ("dump" + n + ".json");
    std::vector<std::string> argv = {"--headless", "--replay", recording, "--dump-state", dumpFile.string()};
    if (!content.empty()) argv.insert(argv.end(), {"--content", content});
    argv.insert(argv.end(), args.begin(), args.end());
    GameRun run = Exec(argv, dir_.path() / ("run" + n));
    if (std::filesystem::exists(dumpFile)) run.dump = json::parse(testing_support::ReadFile(dumpFile), nullptr, false);
    return run;
  }

  // Runs the executable with `args` (no shell), its output going to files named after `stem`.
  static GameRun Exec(const std::vector<std::string>& args, const std::filesystem::path& stem) {
    const std::string outFile = stem.string() + ".out", errFile = stem.string() + ".err";
    std::vector<std::string> all = {PANFLIP_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    GameRun run;
    if (spawned != 0) {
      run.err = std::string("cannot start ") + PANFLIP_EXE + ": " + std::strerror(spawned);
      return run;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kStuckAfter;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = testing_support::ReadFile(outFile);
    run.err = testing_support::ReadFile(errFile);
    if (WIFSIGNALED(status)) run.err += "\n[killed by signal " + std::to_string(WTERMSIG(status)) + "]";
    return run;
  }

 private:
  testing_support::TempDir dir_;
  int runs_ = 0;
};

// Waits out a paid advertisement: the 1 s video, the 0.2 s before the reward, then the 15 icons'
// flight into the bar (about 1.1 s), with room to spare.
inline const char* kUntilPaid = "wait 4\n";

// A player record that has agreed to the terms and holds `bacon`, otherwise a fresh world.
inline json AgreedPlayer(int bacon = 30) {
  return {{"IsAgreePrivacy", true}, {"WorldInfos", json::array({{{"Currency", {bacon, 0}}}})}};
}

// Closes the level card of a main level; its close button shows after the card's first second
// (the click waits for it), and closing it starts play.
inline const char* kCloseLevelCard = "wait-panel InfoPanel\nclick InfoPanel/Root/Close 5\n";

// The toss that wins map 1: once the level runs, let the piece go when the hand has arrived and
// calmed down (it swings for about two seconds after it arrives), let it settle in the pan, then
// one 0.3 s press throws it onto the worktop.
inline const char* kWinMapOne =
    "wait-level started\n"
    "wait 2.8\n"
    "press\nwait 0.3\nrelease\n"
    "wait 3\n"
    "press\nwait 0.3\nrelease\n"
    "wait-level won 20\n";

// A map whose camera looks far away from the pan: every piece let go is out of view at once and
// judged lost a few tenths of a second later.
inline const char* kLosingMap = R"({
  "name": "Map_900",
  "components": [{"type": "BaseMap", "CamPos": [0, 500, -10], "CamSize": 30}]
})";
inline constexpr int kLosingMapID = 900;

// Lets one piece go on the losing map and waits until it is lost; the hand is back with the next
// piece 2 s after a loss (1 s on its way back, 1 s bringing it).
inline std::string LoseOnePiece(bool first) {
  return std::string(first ? "wait 1.2\n" : "wait 2\n") + "tap\nwait-level lost 5\n";
}

// Main levels on the losing map: every piece let go is lost at once. Play() closes the level
// card first.
class OnTheLosingMap : public ::testing::Test {
 protected:
  OnTheLosingMap() {
    content.AddMap(kLosingMapID, kLosingMap);
    game.content = content.str();
  }
  GameRun Play(const std::string& script) {
    return game.Run(kCloseLevelCard + script, {"--test-level", std::to_string(kLosingMapID)});
  }

  ContentWithMaps content;
  GameProcess game;
};

}  // namespace e2e
