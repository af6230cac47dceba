#pragma once
// The executable's command line.

#include <cstdint>
#include <optional>
#include <string>

#include "app/ExitCode.h"
#include "engine/core/DateTime.h"

namespace app {

// Where the game is drawn: in a window, offscreen (real rendering without a display, for
// screenshots) or nowhere (tests and tools).
enum class Display { Windowed, Offscreen, Headless };

struct Options {
  Display display = Display::Windowed;
  std::string contentDir;  // default: the build's content folder
  std::string saveDir;     // default: $XDG_DATA_HOME/panflip
  int fps = 0;             // fixed frame rate; 0 = real time (headless and offscreen default to 60)
  uint64_t seed = 0;       // 0 = from the clock
  std::optional<engine::DateTime> now;  // fake local clock start
  int frames = 0;          // stop after this many frames; 0 = no limit
  int width = 0, height = 0;  // the window's (offscreen: the canvas's) pixels; 0 = the default
  std::string screenshot;  // PNG of the last frame, written when the run ends (offscreen or windowed)
  std::string ads;         // the simulated ad service's behaviour, "fill=0.8,video=5,init=ok"
  std::string script;      // scripted input (see app/Script.h)
  std::string dumpState;   // the state dump written when the run ends
  std::string openPanel;   // developer runs: a panel opened over whatever the boot shows
  bool dev = false;        // developer runs: F12 opens the developer panel from any screen
  int testLevel = -1;      // developer runs: the map every main level plays (-1 = the level table's);
                           // the home screen starts the level at once
  std::string record;      // records the session into this file (see app/ReplayFile.h)
  std::string replay;      // plays this recording back instead of taking input
  std::string solution;    // plays this level plan in the game instead of taking input (SolutionRun.h)
  bool replayAnyway = false;  // plays a recording made by another game or content version too
  std::string renderClip;  // helper run: renders this level tape as a clip (ClipRender.h) and ends
  std::string clipOut;     // where that clip goes
};

// Parses argv. On --help, --version or an error, returns nullopt after printing to stdout or
// stderr; `exitCode` is then what main should return.
std::optional<Options> ParseOptions(int argc, char** argv, ExitCode& exitCode);

}  // namespace app
