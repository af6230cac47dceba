// How the real executable ends when it cannot start or cannot do what it was asked, and when it
// is told to stop by a signal: a non-zero code, one line on stderr naming the file and the reason,
// and, for a stop, everything a normal end does (the quit save, the dump, no scratch folder left).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/GameProcess.h"
#include "tests/support/Files.h"
#include "tests/support/StoredSolutions.h"
#include "tests/support/TempDir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFile;

// The build's content with one file replaced (or removed, when `bytes` is null).
class ContentWithFile {
 public:
  ContentWithFile(const std::string& file, const char* bytes) {
    fs::copy(PANFLIP_CONTENT_DIR, dir_.path(), fs::copy_options::recursive);
    fs::remove(dir_.path() / file);
    if (bytes) WriteFile(dir_.path() / file, bytes);
  }
  std::string str() const { return dir_.str(); }

 private:
  TempDir dir_;
};

TEST(ExitCodes, EveryFailureToStartOrToDoWhatWasAskedSaysWhatAndExitsNonZero) {
  TempDir dir;
  WriteFile(dir.path() / "taken", "a file where the save folder should be");
  const std::string blocked = (dir.path() / "taken" / "save").string();
  const std::string save = (dir.path() / "save").string();
  struct Case {
    const char* name;
    std::string contentFile;  // replaced in a copy of the content; empty: the build's content
    const char* contentBytes;
    std::vector<std::string> args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"no boot scene", "Scenes/S0.json", nullptr, {"--save-dir", save}, 7, "Scenes/S0.json"},
      {"a broken boot scene", "Scenes/S0.json", R"({"objects": 5})", {"--save-dir", save}, 7, "Scenes/S0.json"},
      {"no configuration", "ExcleData/GameConfigurations.bytes", nullptr, {"--save-dir", save}, 7,
       "GameConfigurations.bytes"},
      {"an empty configuration", "ExcleData/GameConfigurations.bytes", "", {"--save-dir", save}, 7,
       "GameConfigurations.bytes"},
      {"a truncated configuration", "ExcleData/GameConfigurations.bytes", "\x0a\x40\x0a", {"--save-dir", save}, 7,
       "GameConfigurations.bytes"},
      {"an empty save folder option", "", nullptr, {"--save-dir", ""}, 2, "--save-dir"},
      {"a content folder that does not exist", "", nullptr, {"--content", "/nonexistent"}, 2, "/nonexistent"},
      {"an option the game does not know", "", nullptr, {"--no-such-option"}, 2, "--no-such-option"},
      {"an unwritable save folder", "", nullptr, {"--save-dir", blocked}, 6, blocked},
      {"an unwritable screenshot", "", nullptr,
       {"--offscreen", "--frames", "2", "--save-dir", save, "--screenshot", "/nonexistent/shot.png"}, 1,
       "/nonexistent/shot.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--fps", "60"};
    if (std::find(c.args.begin(), c.args.end(), "--offscreen") == c.args.end()) args.push_back("--headless");
    std::optional<ContentWithFile> content;
    if (!c.contentFile.empty()) {
      content.emplace(c.contentFile, c.contentBytes);
      args.insert(args.end(), {"--content", content->str()});
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    const GameRun run = GameProcess::Exec(args, dir.path() / "run");
    EXPECT_EQ(run.exitCode, c.code) << run.Describe();
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// Saves that cannot be written: the player is told at once, and the run's code says so.
TEST(ExitCodes, AnUnwritableSaveFolderIsToldInAToastAndInTheExitCode) {
  TempDir dir;
  // A player who agreed to the terms, in a folder where no save can be made: folders (that
  // cannot be removed) stand where the scratch files go.
  const fs::path save = dir.path() / "save";
  for (const char* scratch : {"PlayerInfo.json.tmp", "GameInfo.json.tmp"}) {
    fs::create_directories(save / scratch);
    WriteFile(save / scratch / "keep", "");
  }
  WriteFile(save / "PlayerInfo.json", R"({"IsAgreePrivacy": true})");
  // The toast waits for the loading screen to go, then shows for 1.8 s.
  std::string look = "wait-panel MainPanel\n";
  for (int i = 0; i < 8; ++i) look += "wait 0.5\ndump " + (dir.path() / ("dump" + std::to_string(i) + ".json")).string() + "\n";
  WriteFile(dir.path() / "look.txt", look);
  const GameRun run = GameProcess::Exec(
      {"--headless", "--fps", "60", "--save-dir", save.string(), "--script", (dir.path() / "look.txt").string()},
      dir.path() / "run");
  EXPECT_EQ(run.exitCode, 6) << run.Describe();
  int toasts = 0;
  for (int i = 0; i < 8; ++i) {
    const json dump =
        json::parse(testing_support::ReadFile(dir.path() / ("dump" + std::to_string(i) + ".json")), nullptr, false);
    toasts += GameRun::PanelOpen(dump, "TipPanel");
  }
  EXPECT_GT(toasts, 0);
}

// A child process whose end the test waits for; TMPDIR points into the test's folder.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& tmp, const fs::path& log) {
  std::vector<std::string> all = {PANFLIP_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"TMPDIR=" + tmp.string(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                  "ALSOFT_DRIVERS=null"};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Waits (up to a minute) for `ready`, checking every 5 ms.
template <class Ready>
bool WaitFor(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool HasReplayFolder(const fs::path& tmp) {
  for (const auto& e : fs::directory_iterator(tmp))
    if (e.path().filename().string().starts_with("panflip-replay-")) return true;
  return false;
}

TEST(ExitCodes, StopSignalsEndEveryRunCleanly) {
  TempDir dir;
  const fs::path tmp = dir.path() / "tmp";
  fs::create_directories(tmp);
  WriteFile(dir.path() / "long.txt", "wait 100000\n");
  const fs::path save = dir.path() / "save";
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    fs::remove_all(save);
    const fs::path dump = dir.path() / "dump.json";
    fs::remove(dump);
    const pid_t pid = Spawn({"--headless", "--fps", "60", "--save-dir", save.string(), "--script",
                             (dir.path() / "long.txt").string(), "--dump-state", dump.string()},
                            tmp, dir.path() / "run.log");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(save / "PlayerInfo.json"); }));
    kill(pid, sig);
    EXPECT_EQ(ExitStatus(pid), 128 + sig) << testing_support::ReadFile(dir.path() / "run.log");
    EXPECT_TRUE(fs::exists(dump));
  }

  // A replay stopped half-way removes the save folder it laid out. The recording is of a run
  // killed outright, so it replays up to where that run got: long enough to be stopped.
  const fs::path recording = dir.path() / "long.replay";
  const pid_t recorder = Spawn({"--headless", "--save-dir", save.string(), "--script",
                                (dir.path() / "long.txt").string(), "--record", recording.string()},
                               tmp, dir.path() / "record.log");
  ASSERT_GT(recorder, 0);
  // About 500 s of game time recorded (a hash line a second): a replay of some hundred ms.
  ASSERT_TRUE(WaitFor([&] {
    std::error_code ec;
    return fs::file_size(recording, ec) > 20000 && !ec;
  }));
  kill(recorder, SIGKILL);
  ExitStatus(recorder);
  const pid_t replay = Spawn({"--headless", "--replay", recording.string()}, tmp, dir.path() / "replay.log");
  ASSERT_TRUE(WaitFor([&] { return HasReplayFolder(tmp); }));
  kill(replay, SIGTERM);
  EXPECT_EQ(ExitStatus(replay), 128 + SIGTERM) << testing_support::ReadFile(dir.path() / "replay.log");
  EXPECT_FALSE(HasReplayFolder(tmp));

  // The clip helper stops at its next frame and writes nothing, not even a part of the clip. The
  // tape's win is a minute of frames away (where its made-up physics state would part anyway).
  std::string steps = "steps";
  for (int i = 0; i < 3600; ++i) steps += " 0.016666668";
  const fs::path tape = dir.path() / "long.tape", clip = dir.path() / "clip.webp", clipLog = dir.path() / "clip.log";
  WriteFile(tape, "panflip-level-tape 1\nmap 1\nstart 0\nwon 3599\nhash 0000000000000001\n" + steps + "\n");
  const pid_t helper = Spawn({"--render-clip", tape.string(), "--clip-out", clip.string()}, tmp, clipLog);
  ASSERT_GT(helper, 0);
  ASSERT_TRUE(WaitFor([&] { return testing_support::ReadFile(clipLog).find("progress") != std::string::npos; }));
  kill(helper, SIGTERM);
  EXPECT_EQ(ExitStatus(helper), 128 + SIGTERM) << testing_support::ReadFile(clipLog);
  EXPECT_FALSE(fs::exists(clip));
  EXPECT_FALSE(fs::exists(clip.string() + ".part"));
}

// A replay or a solution run plays in a save folder of its own in the temporary folder; when it
// cannot make one, the run could not do what was asked (1), though the file it was given is good.
TEST(ExitCodes, AReplayOrSolutionRunWithoutRoomForItsSaveFolderFails) {
  TempDir dir;
  const fs::path tmp = dir.path() / "tmp", missing = dir.path() / "no-such-folder";
  fs::create_directories(tmp);
  const fs::path recording = dir.path() / "short.replay";
  ASSERT_EQ(ExitStatus(Spawn({"--headless", "--frames", "10", "--save-dir", (dir.path() / "save").string(), "--record",
                              recording.string()},
                             tmp, dir.path() / "record.log")),
            0);
  const std::string plan = testing_support::SolutionOf(1);
  for (const std::string& file : {recording.string(), plan}) {
    SCOPED_TRACE(file);
    const fs::path log = dir.path() / "run.log";
    EXPECT_EQ(ExitStatus(Spawn({"--headless", "--replay", file}, missing, log)), 1);
    EXPECT_NE(testing_support::ReadFile(log).find("cannot make a save folder"), std::string::npos)
        << testing_support::ReadFile(log);
  }
}

}  // namespace
}  // namespace e2e
