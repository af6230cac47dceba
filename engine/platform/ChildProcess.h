#pragma once
// A helper program run alongside the game: started from an argument vector (never through a
// shell), with its standard output read line by line without ever blocking the frame, and its
// exit status polled. Work too heavy for a frame (rendering a clip) runs in one of these while
// the game keeps drawing. The destructor kills a child still running and reaps it.
//
//   ChildProcess child;
//   if (!child.Start({ChildProcess::SelfExecutable(), "--render-clip", tape})) ...
//   each frame: for (const std::string& line : child.ReadLines()) ...; if (child.Poll()) done;

#include <optional>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The running program's own executable (Linux: /proc/self/exe resolved); empty when unknown.
  static std::string SelfExecutable();
  // Starts argv[0] (a path, or a name looked up on PATH) with default signal handling, an empty
  // signal mask and stdin on /dev/null; its stdout goes to `stdoutFd` (-1: the game's). The
  // child's id, or -1 with the reason in `error`. Nobody waits for it here.
  static int Spawn(const std::vector<std::string>& argv, int stdoutFd, std::string* error);

  // Starts argv[0] (a path, or a name looked up on PATH) with the arguments; its stdin reads
  // nothing, its stdout comes back through ReadLines, its stderr is the game's. False, with the
  // reason in error(), when it could not start or one is still running.
  bool Start(const std::vector<std::string>& argv);
  // The complete lines the child wrote since the last call (without their line ends).
  std::vector<std::string> ReadLines();
  // Once the child has ended: its exit code (128 + signal when a signal ended it). Never waits.
  std::optional<int> Poll();
  // Kills the child (SIGKILL: a helper may have turned SIGTERM into a quit request it never
  // reads, as SDL does) and reaps it.
  void Stop();

  bool running() const { return pid_ > 0 && !exitCode_; }
  const std::string& error() const { return error_; }

 private:
  int pid_ = -1;
  int out_ = -1;
  std::string pending_;
  std::optional<int> exitCode_;
  std::string error_;
};

}  // namespace engine
