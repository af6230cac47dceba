#pragma once
// Runs an engine in a window, offscreen or headless with the real platform and renderer. The
// driver owns the platform and the renderer of its run mode and installs them: the render
// system draws every frame with the renderer, and the input system reads the platform's events
// at the start of every frame (focus changes reach OnApplicationFocus; closing the window asks
// the engine to quit).
//
// Timing:
//   real time (fixedFps = 0) - each frame covers the real time since the previous one, and
//       the driver sleeps so that frames start no faster than Time::targetFrameRate (with vsync
//       the display may hold them back further; a target <= 0 leaves only vsync);
//   fixed rate (fixedFps > 0) - each frame covers exactly 1 / fixedFps seconds whatever the
//       wall clock says, so runs repeat exactly; offscreen and headless runs go as fast as they
//       can, windowed ones are still shown at that rate.
// A ManualClock given in the def moves with every frame's time, so the local date and time
// follow the run.
//
// Run stops when the engine asks to quit (the window was closed, or the game quit), when Stop
// is called, at a frame limit or when the caller's condition holds. Quitting and Stop end the
// application: every component then gets OnApplicationQuit, once. Destroy the driver before the
// engine.

#include <functional>
#include <memory>

#include "engine/app/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace engine {

class Engine;
class ManualClock;
class RenderSystem;

struct WindowDriverDef {
  PlatformDef platform;           // run mode, window size and title
  RendererDef renderer;
  int fixedFps = 0;               // > 0: frames of exactly 1 / fixedFps seconds
  ManualClock* clock = nullptr;   // advanced by each frame's time
  bool notifyQuitOnStop = true;   // a Run ended by quitting or Stop calls NotifyQuit
};

class WindowDriver {
 public:
  // Null (and a log line saying why) when the platform or the renderer cannot start.
  static std::unique_ptr<WindowDriver> Create(Engine& engine, WindowDriverDef def = {});
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  // Runs `frames` frames, each waiting for its time first in real-time runs.
  void Step(int frames = 1);
  // Runs frames until the engine asks to quit, Stop is called, `maxFrames` have run (0 = no
  // limit) or `until` returns true after a frame. Returns the number of frames run.
  int Run(int maxFrames = 0, const std::function<bool()>& until = {});
  // Ends Run after the current frame.
  void Stop() { stopRequested_ = true; }
  // Sends OnApplicationQuit to every component (Engine::NotifyQuit), once per driver: for runs
  // that end otherwise than by quitting (a frame limit).
  void NotifyQuit();
  bool quitNotified() const { return quitNotified_; }

  Platform& platform() { return *platform_; }
  Renderer& renderer() { return *renderer_; }
  RenderSystem& renderSystem() { return renderSystem_; }
  Engine& engine() { return engine_; }
  // Real seconds each fixed-rate frame covers; 0 in real-time runs.
  double fixedFrameSeconds() const { return def_.fixedFps > 0 ? 1.0 / def_.fixedFps : 0.0; }

  // The frame as it stands, drawn again into an image file (PNG); false when nothing is drawn.
  bool Screenshot(const std::string& path);

 private:
  WindowDriver(Engine& engine, WindowDriverDef def, std::unique_ptr<Platform> platform,
               std::unique_ptr<Renderer> renderer);

  void RunFrame();

  Engine& engine_;
  WindowDriverDef def_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Renderer> renderer_;
  RenderSystem& renderSystem_;
  FramePacer pacer_;
  bool stopRequested_ = false;
  bool quitNotified_ = false;
};

}  // namespace engine
