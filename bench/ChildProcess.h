#pragma once
// Runs a program as a child process and watches it: what it prints (stdout and stderr merged,
// line by line, each line stamped with when it arrived), when it ended and its peak resident
// memory. Spawned with posix_spawn and an argument vector: no shell.

#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct ChildLine {
  double ms = 0;  // arrival, milliseconds after the spawn
  std::string text;
};

struct ChildRun {
  std::string error;     // the child could not be started or watched; the rest is then unset
  int exitCode = -1;     // -1 when it died of a signal
  int termSignal = 0;   // the signal that ended it, if one did
  double exitMs = 0;     // from the spawn until it was reaped
  long peakRssKb = 0;    // the child's peak resident set (wait4's ru_maxrss), kilobytes
  std::vector<ChildLine> lines;

  bool ok() const { return error.empty() && exitCode == 0; }
  // The first line that contains `text`, or null.
  const ChildLine* Find(std::string_view text) const;
  // The last few lines, for a failure message.
  std::string Tail(size_t count = 6) const;
};

struct ChildDef {
  std::vector<std::string> argv;     // argv[0] is the program's path
  std::vector<std::string> env;      // "NAME=value" entries added to (or replacing) ours
  // Passed as PANFLIP_BOOT_ORIGIN_NS: the steady clock's count at the spawn, so that the child
  // can time its start-up from the very moment it was launched.
  bool passSpawnTime = false;
  double timeoutSeconds = 60;        // the child is killed after this long
};

ChildRun RunChild(const ChildDef& def);

}  // namespace bench
