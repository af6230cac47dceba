#pragma once
// Opens web addresses in the system browser. Only http:// and https:// addresses with a host are
// opened; anything else is refused with a log line. The address is handed to the opener program
// as one argument of an argument vector, never through a shell, and the program is not waited
// for (it is reaped when it exits).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  // Starts argv[0] (looked up on PATH) with the given arguments without waiting for it; true
  // when it started. Tests inject one that records instead.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

  // The desktop's opener program.
  static constexpr const char* kOpenerProgram = "xdg-open";

  explicit UrlOpener(Spawner spawner = {});

  // http or https (any case), "://", a host, and no control characters; 2048 bytes at most.
  static bool IsOpenable(std::string_view url);

  // False when the address is refused or the opener could not be started.
  bool Open(std::string_view url);

  // The default spawner: posix_spawnp, then a detached thread that reaps the child.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  Spawner spawner_;
};

}  // namespace engine
