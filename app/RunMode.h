#pragma once
// One kind of run of the game. Every run starts the engine, the window and the boot the same
// way and then runs frames until something ends it (GameApp.cpp); what differs is what a kind of
// run feeds the game, when it ends and how it reports. A mode does that at fixed points of the
// run, in this order:
//
//   Prepare     nothing runs yet: read the files the run plays (a recording, a plan) and settle
//               how the run starts (RunStart)
//   Attach      the window (or canvas) is open; the ad service and the boot come next, so what
//               must see each frame's input before they do hooks into the frame loop here
//   Begin       the boot scene has loaded; the first frame comes next
//   AfterFrame  after every frame; true ends the run
//   Finish      after the last frame, before the state dump and the quit save: say how it went
//   Detach      the engine is about to go: let go of everything that hooks into it
//
// Prepare, Attach and Begin may refuse the run with an exit code (the message on stderr).
// A run has one mode that decides when it ends (interactive play, the boot alone, a script, a
// solution, a replay) and, when asked for, a recording beside it; they are called in that order
// (Detach in the reverse one).
// The clip helper (ClipRender.h) is no game run: it plays a level tape in a level of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ExitCode.h"
#include "app/Options.h"
#include "app/RunClock.h"
#include "engine/ads/MediationSettings.h"

namespace engine {
class Engine;
class WindowDriver;
}  // namespace engine

namespace app {

class RunEnd;
class RunRecorder;

// How a run starts, as the options say and the modes settle it before anything runs.
struct RunStart {
  Options options;  // a replay and a solution run take theirs from their file
  std::vector<std::string> warnings;  // for the run's log, which starts after Prepare
  std::optional<uint64_t> seed;       // fixed by the run (a replay's); else --seed, else from the clock
  std::optional<ClockStart> clock;    // fixed by the run (a replay's); else from the options
  bool wholeSecondClock = false;      // a clock taken from the machine starts on a whole second
  bool firstPlayTutorial = true;      // off where the input is not a new player's
  bool fixedCanvas = false;           // no resizing, no fullscreen: recorded positions are canvas pixels
  std::optional<engine::MediationSettings> ads;  // fixed by the run (a replay's); else from --ads
};

// What a mode sees of the running game, from Attach on.
struct RunContext {
  const Options& options;
  engine::Engine& engine;
  engine::WindowDriver& driver;
  RunRecorder& record;
  uint64_t seed = 0;
  std::optional<ClockStart> clock;  // the manual clock's start; none on the system clock
  engine::MediationSettings ads;    // what the simulated ad service was told
  bool panelPending = false;        // --open-panel still waits for the boot to be through
};

class RunMode {
 public:
  virtual ~RunMode() = default;
  RunMode() = default;
  RunMode(const RunMode&) = delete;
  RunMode& operator=(const RunMode&) = delete;

  virtual std::optional<ExitCode> Prepare(RunStart&) { return std::nullopt; }
  virtual std::optional<ExitCode> Attach(RunContext&) { return std::nullopt; }
  virtual std::optional<ExitCode> Begin(RunContext&) { return std::nullopt; }
  virtual bool AfterFrame(RunContext&) { return false; }
  virtual void Finish(RunContext&, RunEnd&) {}
  virtual void Detach() {}
};

}  // namespace app
