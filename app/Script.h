#pragma once
// Scripted input for end-to-end runs: one command per line, run frame by frame.
//
//   wait SECONDS               let game time pass (real frames at the run's rate)
//   press | release | tap      the finger (a tap is a press and, the next frame, a release),
//                              at the centre of the screen
//   click PANEL/PATH [TIMEOUT] a pointer click at the centre of a UI element of an open panel,
//                              e.g. "click MainPanel/Root/Middle/Start", once the element can
//                              take it: active, not covered by anything else (a loading screen,
//                              a popup) and, for a button, interactable. Waits for that up to
//                              TIMEOUT (default 10 s) and fails naming the reason.
//   wait-panel PANEL [TIMEOUT] until the panel is open (default 10 s); fails on timeout
//   wait-level EVENT [TIMEOUT] until the level reaches EVENT (default 10 s); fails on timeout:
//                              started  the level has started (input is live)
//                              won      the meat came to rest off the pan
//                              released one more piece let go than when the wait began
//                              lost     one more piece lost than when the wait began
//   wait-clip [TIMEOUT]        until the finish screen's clip is made (TIMEOUT in real seconds,
//                              default 60: the clip is made by a helper process in real time,
//                              whatever the run's frame rate); fails on timeout
//   key NAME                   a key pressed and, the next frame, let go (Space, Escape, F12,
//                              ... as recordings name them)
//   ad watch|close|fail        what the next advertisement does
//   screenshot FILE            the current frame as PNG (offscreen or windowed runs)
//   dump FILE                  the state dump (see StateDump.h)
//   quit                       end the run
// Blank lines and lines starting with '#' are ignored. A failing command stops the run with a
// message naming its line.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
  enum class Kind { Wait, Press, Release, Tap, Key, Click, WaitPanel, WaitLevel, WaitClip, Ad, Screenshot, Dump, Quit };
  Kind kind = Kind::Wait;
  double seconds = 0;    // Wait; the timeout of Click, WaitPanel and WaitLevel
  std::string argument;  // Key name, Click path, WaitPanel panel, WaitLevel event, Ad outcome, file names
  int line = 0;
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;

  // nullopt with `error` set ("FILE:LINE: reason") when the text is not a valid script.
  static std::optional<Script> Parse(const std::string& text, const std::string& file, std::string* error);
  static std::optional<Script> Load(const std::string& file, std::string* error);
};

// What a command needs from the running game; the app provides it, tests may fake it.
struct ScriptHost {
  std::function<void(bool down)> finger;
  // A named key down or up (the names of ReplayFile::KeyNamed).
  std::function<void(const std::string& key, bool down)> key;
  // Puts the pointer down on the element (the runner calls clickUp on the next frame); false
  // with a reason when the element cannot be clicked now (the runner tries again next frame).
  std::function<bool(const std::string& path, std::string* why)> click;
  std::function<void()> clickUp;
  std::function<bool(const std::string& panel)> panelOpen;
  // The running level's counters: "started" and "won" (0 or 1), "released" and "lost" (pieces
  // so far); nullopt while no level runs.
  std::function<std::optional<int>(const std::string& event)> levelValue;
  // Whether a clip is being made (the finish screen's 分享录屏).
  std::function<bool()> clipBusy;
  std::function<bool(const std::string& outcome)> queueAd;
  std::function<bool(const std::string& file)> screenshot;
  std::function<bool(const std::string& file)> dump;
  double frameSeconds = 1.0 / 60;
};

// Runs a script one frame at a time: call Step once per frame, before the frame runs.
class ScriptRunner {
 public:
  ScriptRunner(Script script, ScriptHost host) : script_(std::move(script)), host_(std::move(host)) {}

  // False when the script is over (finished, quit or failed).
  bool Step();
  bool failed() const { return !error_.empty(); }
  bool quit() const { return quit_; }
  const std::string& error() const { return error_; }

 private:
  bool Fail(const ScriptCommand& c, const std::string& why);
  bool LevelReached(const ScriptCommand& c);
  // Real seconds since the current wait-clip began.
  double ClipWaitSeconds();

  Script script_;
  ScriptHost host_;
  size_t next_ = 0;
  double waited_ = 0;     // seconds spent on the current wait
  std::optional<int> baseline_;  // a counting wait-level's count when it began
  std::optional<std::chrono::steady_clock::time_point> clipWaitStart_;
  std::function<void()> pending_;  // the second half of a tap or a click, for the next frame
  bool quit_ = false;
  std::string error_;
};

}  // namespace app
