#pragma once
// What a run's exit code says. The README's table lists the same; scripts and the tests read
// the numbers, so a code keeps its number and its meaning.

namespace app {

enum class ExitCode : int {
  Ok = 0,
  Failed = 1,        // the run could not do what was asked: a window or renderer, a screenshot, a dump, a
                     // recording, a clip
  BadInput = 2,      // the command line or a file it names (script, recording, plan, tape) cannot be used
  ScriptFailed = 3,  // a script command failed
  Diverged = 4,      // what the run was to play again did not happen: a replay parted from its recording,
                     // a plan did not win its map, a clip's level parted from its tape
  OtherBuild = 5,    // a recording made by another game version or with other content
  NotSaved = 6,      // the player's progress could not be saved (the log says why)
  CannotStart = 7,   // the game's own content is missing or broken (configuration, boot scene)
  // 128 + the signal's number: stopped by SIGINT, SIGTERM or SIGHUP, after the quit save and
  // the dump, as a run that ends by itself.
  SignalBase = 128,
};

constexpr int Code(ExitCode code) { return static_cast<int>(code); }

// The code of a run stopped by `signal` (SIGTERM: 143).
constexpr ExitCode StoppedBy(int signal) { return static_cast<ExitCode>(Code(ExitCode::SignalBase) + signal); }

}  // namespace app
