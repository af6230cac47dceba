#include <gtest/gtest.h>

#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/GlDriverWarmup.h"

extern char** environ;

namespace engine {
namespace {

// Sets an environment variable (or removes it: nullptr) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

bool DriverLoaded() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/")) *static_cast<bool*>(out) = true;
        return 0;
      },
      &found);
  return found;
}

// An X server of the test's own (Xvfb) for as long as it lives; ready() is false without one.
class XServer {
 public:
  XServer() {
    for (int n = 300 + getpid() % 400; n < 1000 && display_.empty(); ++n)
      if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) display_ = ":" + std::to_string(n);
    std::vector<std::string> args = {"Xvfb", display_, "-screen", "0", "640x480x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
    const std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
    for (int i = 0; i < 100 && pid_ > 0 && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ready_ = pid_ > 0 && std::filesystem::exists(socket);
  }
  ~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool ready() const { return ready_; }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
  bool ready_ = false;
};

// The warm-up runs only where SDL's X11 driver will open the GL window; where it runs and finds
// no X server, it ends at once with nothing loaded.
TEST(GlDriverWarmup, StartsOnlyForX11AndEndsQuietlyWithoutAServer) {
  struct Case {
    const char* display;
    const char* videoDriver;
    bool starts;
  };
  for (const Case& c : {Case{nullptr, nullptr, false}, Case{"", nullptr, false}, Case{":1", "wayland", false},
                        Case{":1", "offscreen", false}, Case{":65000", nullptr, true}, Case{":65000", "x11", true}}) {
    SCOPED_TRACE(std::string(c.display ? c.display : "(unset)") + " " + (c.videoDriver ? c.videoDriver : "(unset)"));
    const ScopedEnv display("DISPLAY", c.display);
    const ScopedEnv driver("SDL_VIDEODRIVER", c.videoDriver);
    std::unique_ptr<GlDriverWarmup> warmup = GlDriverWarmup::Start();
    EXPECT_EQ(warmup != nullptr, c.starts);
    if (warmup) warmup->Wait();
  }
}

// With a server, the driver is in the process once the warm-up is done, although the warm-up's
// own connection (which loaded it) has closed.
TEST(GlDriverWarmup, KeepsTheDriverLoadedAfterItsConnectionCloses) {
  const XServer server;
  if (!server.ready()) GTEST_SKIP() << "no Xvfb";
  const ScopedEnv display("DISPLAY", server.display().c_str());
  const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  std::unique_ptr<GlDriverWarmup> warmup = GlDriverWarmup::Start();
  ASSERT_NE(warmup, nullptr);
  warmup->Wait();
  EXPECT_TRUE(DriverLoaded());
}

}  // namespace
}  // namespace engine
