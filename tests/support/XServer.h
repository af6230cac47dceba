#pragma once
// An X server of our own (Xvfb on a free display number) for as long as the object lives, for
// the tests and benchmarks that need a real window system. ready() is false when Xvfb is
// missing or did not come up within 5 s.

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

extern char** environ;

namespace testing_support {

class XServer {
 public:
  XServer() {
    for (int n = 90 + getpid() % 400; n < 1000 && display_.empty(); ++n)
      if (!std::filesystem::exists(Socket(n))) display_ = ":" + std::to_string(n);
    if (display_.empty()) return;
    std::vector<std::string> args = {"Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
    const std::string socket = Socket(std::stoi(display_.substr(1)));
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
  // The DISPLAY value that reaches it (":N").
  const std::string& display() const { return display_; }

 private:
  static std::string Socket(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }

  pid_t pid_ = 0;
  std::string display_;
  bool ready_ = false;
};

}  // namespace testing_support
