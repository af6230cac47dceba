#pragma once
// Where the start-up time goes. Switched on by the application (Configure, before the engine
// starts; the game's executable does it for PANFLIP_BOOT_PROFILE=1 in the environment), the
// process prints, to stderr, one line
//   boot: decode X ms, saves Y ms, content Z ms, first render W ms, interactive T ms
// when MarkInteractive is called (the app calls it at the first frame in which the home screen
// takes input), or else when the process ends, with T = the end of the last frame drawn. Without
// the variable every call is a no-op that costs a branch.
//
// Times are milliseconds of the steady clock since the process started: since the launcher's
// spawn when the application passes its stamp (CLOCK_MONOTONIC nanoseconds read just before it
// spawned us; the benchmarks pass it as PANFLIP_BOOT_ORIGIN_NS), otherwise since this program's
// static initialisation, which misses the few milliseconds of exec and dynamic linking.
//
// The phases:
//   decode        reading and decoding the configuration file (scoped by the data hub)
//   saves         loading the save records and building the models over them (ditto)
//   content       what start-up code scopes as such, every scene load (from the unloading of the
//                 old scene to the first frame of the new one) and the start-up work of each new
//                 scene's first frame, up to its first fixed step or its tweens (components'
//                 Start: the panels they open, the sounds they preload)
//   first render  drawing frames, from the first one up to the first frame of the latest scene
//                 loaded: at boot, until the home screen is on screen (art and glyphs are
//                 rasterised when first drawn, so this is mostly the loading screen's first
//                 frame and the home screen's)
//   interactive   when MarkInteractive was called
// A phase's time excludes the phases opened inside it, so the figures add up. This is a
// diagnostic: it reads the wall clock, and nothing of the game may depend on it.

#include <string>

namespace engine {

class Engine;

class BootProfile {
 public:
  // Call once, before anything is profiled. `launcherOriginNs` is the launcher's stamp as text
  // (empty: none); a stamp that is malformed, in the future or over a minute old is ignored.
  static void Configure(bool enabled, const std::string& launcherOriginNs);
  static bool Enabled();
  // Milliseconds since the process started (see above).
  static double NowMs();

  // A named span of start-up work, from construction to End (or destruction). Spans nest; open
  // and close them on the same frame (never across a co_await).
  class Phase {
   public:
    explicit Phase(const char* name);
    ~Phase() { End(); }
    Phase(const Phase&) = delete;
    Phase& operator=(const Phase&) = delete;
    void End();

   private:
    bool open_ = false;
  };

  // Plugs the profile into `engine`'s frame loop to see scene loads and frames. Called once the
  // render system exists (the boot scene's start-up does it); later calls do nothing.
  static void Attach(Engine& engine);

  // The home screen takes input: stamps `interactive`, freezes the figures and prints the line.
  // Only the first call counts.
  static void MarkInteractive();
  static bool Interactive();

  // The line as it stands now.
  static std::string Line();
};

}  // namespace engine
