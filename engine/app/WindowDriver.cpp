#include "engine/app/WindowDriver.h"

#include <chrono>
#include <thread>

#include "engine/audio/AudioService.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/RenderSystem.h"

namespace engine {
namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<WindowDriver> WindowDriver::Create(Engine& engine, WindowDriverDef def) {
  if (def.fixedFps < 0) {
    Log::Error("WindowDriver: a fixed frame rate must be positive (0 runs in real time)");
    return nullptr;
  }
  std::unique_ptr<Platform> platform = Platform::Create(def.platform);
  if (!platform) return nullptr;
  // The sound output opens on a worker meanwhile: making the renderer (its GL context, the
  // driver's libraries) takes longer than anything else before the first frame.
  AudioService::OpenOutputAhead(engine);
  std::unique_ptr<Renderer> renderer = Renderer::Create(*platform, def.renderer);
  if (!renderer) return nullptr;
  return std::unique_ptr<WindowDriver>(
      new WindowDriver(engine, std::move(def), std::move(platform), std::move(renderer)));
}

WindowDriver::WindowDriver(Engine& engine, WindowDriverDef def, std::unique_ptr<Platform> platform,
                           std::unique_ptr<Renderer> renderer)
    : engine_(engine),
      def_(std::move(def)),
      platform_(std::move(platform)),
      renderer_(std::move(renderer)),
      renderSystem_(engine.Subsystem<RenderSystem>()) {
  // Runs without a window still measure sprites and text with the renderer; their screen is
  // the size asked for.
  if (!renderer_->CanDraw()) renderSystem_.SetScreenSize(platform_->CanvasSize());
  renderSystem_.SetRenderer(renderer_.get());
  engine_.Subsystem<InputSystem>().SetPlatform(platform_.get());
}

WindowDriver::~WindowDriver() {
  // Each pointer is cleared only if it is still this driver's own, so a platform or renderer
  // installed later by someone else stays in place.
  if (auto* input = engine_.FindSubsystem<InputSystem>(); input && input->platform() == platform_.get())
    input->SetPlatform(nullptr);
  if (renderSystem_.renderer() == renderer_.get()) renderSystem_.SetRenderer(nullptr);
  // The renderer was created from the platform, so it goes first.
  renderer_.reset();
  platform_.reset();
}

void WindowDriver::RunFrame() {
  double delta = 0;
  const bool realTimePacing = def_.fixedFps == 0 || def_.platform.mode == RunMode::Windowed;
  const int fps = def_.fixedFps > 0 ? def_.fixedFps : engine_.targetFrameRate();
  if (realTimePacing) {
    const double wait = pacer_.WaitTime(SteadySeconds(), fps);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    // The clock is read again after the sleep, so an overshoot counts in this frame's time.
    delta = pacer_.StartFrame(SteadySeconds(), fps);
  }
  // Replaces the measured time: at fixedFps 50 a windowed frame that took 0.03 s still covers 0.02
  // s.
  if (def_.fixedFps > 0) delta = 1.0 / def_.fixedFps;
  if (def_.clock) def_.clock->Advance(delta);
  engine_.Frame(delta);
}

void WindowDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame();
}

int WindowDriver::Run(int maxFrames, const std::function<bool()>& until) {
  // Forgets a Stop made before this call; only one made during the run ends it.
  stopRequested_ = false;
  int frames = 0;
  while (!engine_.quitRequested() && !stopRequested_) {
    RunFrame();
    ++frames;
    // The limit is tested before the condition: with maxFrames 3, `until` is asked after frames 1
    // and 2 only.
    if (maxFrames > 0 && frames >= maxFrames) break;
    if (until && until()) break;
  }
  // Tests the requests, not what broke the loop, so a quit during the last allowed frame is still
  // notified.
  if (def_.notifyQuitOnStop && (engine_.quitRequested() || stopRequested_)) NotifyQuit();
  return frames;
}

void WindowDriver::NotifyQuit() {
  if (quitNotified_) return;
  // Set before the call, so a nested NotifyQuit returns at once.
  quitNotified_ = true;
  engine_.NotifyQuit();
}

bool WindowDriver::Screenshot(const std::string& path) { return renderSystem_.Screenshot(path); }

}  // namespace engine
