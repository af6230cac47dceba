#include "engine/core/BootProfile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameHooks.h"

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;

// Taken during static initialisation: the fallback origin.
const Steady::time_point g_loaded = Steady::now();

bool g_enabled = false;
std::string g_launcherOrigin;  // as Configure received it

Steady::time_point ReadOrigin() {
  // A launcher's stamp counts only if it is plausible: not in the future, and not from a
  // minute ago (a variable left over in a shell).
  if (!g_launcherOrigin.empty()) {
    const char* text = g_launcherOrigin.c_str();
    char* end = nullptr;
    const long long ns = std::strtoll(text, &end, 10);
    if (end != text && *end == '\0' && ns > 0) {
      const Steady::time_point origin{std::chrono::duration_cast<Steady::duration>(std::chrono::nanoseconds(ns))};
      if (origin <= g_loaded && g_loaded - origin < std::chrono::minutes(1)) return origin;
    }
  }
  return g_loaded;
}

struct OpenPhase {
  const char* name;
  double startMs;
  double nestedMs;  // time of the phases closed inside this one
};

struct State {
  Steady::time_point origin = ReadOrigin();
  std::vector<OpenPhase> stack;
  double decodeMs = 0, savesMs = 0, contentMs = 0;
  double firstRenderMs = 0;
  double lastFrameEndMs = -1;
  double interactiveMs = -1;  // < 0 until marked
  bool printed = false;
};

State& S() {
  static State state;
  return state;
}

void Add(const char* name, double ms) {
  State& s = S();
  if (s.interactiveMs >= 0) return;  // frozen
  const std::string_view n = name;
  if (n == "decode") s.decodeMs += ms;
  else if (n == "saves") s.savesMs += ms;
  else if (n == "content") s.contentMs += ms;
  // Other names only nest (their time is kept out of the phase around them).
}

void Print() {
  State& s = S();
  if (s.printed) return;
  s.printed = true;
  const std::string line = BootProfile::Line();
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// Sees the frame loop: scene loads, each new scene's first frame, and the first render after a
// load. Registered after the render system, so that its Tweens hook is the last thing before
// drawing and its Render hook the first thing after.
class Hooks final : public FrameHooks {
 public:
  void Begin() { sceneNew_ = renderPending_ = true; }

  void PollInput() override {
    load_.reset();
    if (sceneNew_) {
      sceneNew_ = false;
      startup_.emplace("content");
    }
  }
  void FixedStep(float) override { startup_.reset(); }
  void Tweens(float, float) override {
    startup_.reset();
    renderStartMs_ = BootProfile::NowMs();
  }
  void Render() override {
    const double now = BootProfile::NowMs();
    State& s = S();
    if (s.interactiveMs >= 0) return;
    renderSumMs_ += now - renderStartMs_;
    if (renderPending_) {
      s.firstRenderMs = renderSumMs_;
      renderPending_ = false;
    }
    s.lastFrameEndMs = now;
  }
  void SceneUnloading() override {
    startup_.reset();
    load_.emplace("content");
    sceneNew_ = renderPending_ = true;
  }

 private:
  std::optional<BootProfile::Phase> load_;     // a scene load: until the next frame begins
  std::optional<BootProfile::Phase> startup_;  // a new scene's start-up in its first frame
  bool sceneNew_ = false;
  bool renderPending_ = false;  // the next frame is the first of a new scene
  double renderStartMs_ = 0;
  double renderSumMs_ = 0;      // every frame drawn so far
};

}  // namespace

void BootProfile::Configure(bool enabled, const std::string& launcherOriginNs) {
  g_enabled = enabled;
  g_launcherOrigin = launcherOriginNs;
}

bool BootProfile::Enabled() { return g_enabled; }

double BootProfile::NowMs() {
  return std::chrono::duration<double, std::milli>(Steady::now() - S().origin).count();
}

BootProfile::Phase::Phase(const char* name) {
  if (!Enabled()) return;
  S().stack.push_back({name, NowMs(), 0});
  open_ = true;
}

void BootProfile::Phase::End() {
  if (!open_) return;
  open_ = false;
  State& s = S();
  if (s.stack.empty()) return;
  const OpenPhase phase = s.stack.back();
  s.stack.pop_back();
  const double total = NowMs() - phase.startMs;
  Add(phase.name, total - phase.nestedMs);
  if (!s.stack.empty()) s.stack.back().nestedMs += total;
}

void BootProfile::Attach(Engine& engine) {
  if (!Enabled()) return;
  static Hooks* hooks = nullptr;
  if (hooks) return;
  // Lives to the end of the process, so that no engine can outlive it.
  S();  // made before the exit handler is registered, so that it is still there when it runs
  hooks = new Hooks();
  hooks->Begin();
  engine.AddHooks(hooks);
  std::atexit(Print);
}

void BootProfile::MarkInteractive() {
  if (!Enabled() || Interactive()) return;
  S().interactiveMs = NowMs();
  Print();
}

bool BootProfile::Interactive() { return S().interactiveMs >= 0; }

std::string BootProfile::Line() {
  const State& s = S();
  const double interactive = s.interactiveMs >= 0 ? s.interactiveMs : s.lastFrameEndMs >= 0 ? s.lastFrameEndMs : NowMs();
  char line[200];
  std::snprintf(line, sizeof line, "boot: decode %.1f ms, saves %.1f ms, content %.1f ms, first render %.1f ms, interactive %.1f ms",
                s.decodeMs, s.savesMs, s.contentMs, s.firstRenderMs, interactive);
  return line;
}

}  // namespace engine
