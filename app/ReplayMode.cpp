#include "app/ReplayMode.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "app/ContentVersion.h"
#include "app/RunEnd.h"
#include "app/StopSignals.h"
#include "engine/app/WindowDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace app {

std::optional<ExitCode> ReplayMode::Prepare(RunStart& start) {
  Options& o = start.options;
  std::string error;
  replay_ = ReplayFile::Load(o.replay, &error);
  if (!replay_) {
    std::cerr << error << "\n";
    return ExitCode::BadInput;
  }
  const std::optional<uint64_t> content = ContentVersion(o.contentDir, &error);
  if (!content) {
    std::cerr << error << "\n";
    return ExitCode::BadInput;
  }
  if (const std::optional<std::string> mismatch = replay_->Mismatch(o.replay, PANFLIP_VERSION, *content)) {
    if (!o.replayAnyway) {
      std::cerr << *mismatch << "\n";
      return ExitCode::OtherBuild;
    }
    start.warnings.push_back(*mismatch + "; playing it anyway");
  }
  const ReplayHeader& h = replay_->header;
  o.seed = h.seed;
  o.fps = h.fps;
  o.now = h.now;
  o.testLevel = h.testLevel;
  o.openPanel = h.openPanel;
  o.dev = h.dev;
  if (o.saveDir.empty()) {
    // Never the player's own save folder: the replayed session would overwrite their progress.
    if (!saves_.Create(&error)) {
      std::cerr << error << "\n";
      return ExitCode::Failed;
    }
    o.saveDir = saves_.path().string();
  }
  if (!LayOutSaveFiles(o.saveDir, h.saves, &error)) {
    std::cerr << "--replay: " << error << "\n";
    return ExitCode::BadInput;
  }
  // Nothing the player does in this run may reach the game: it reads a windowless platform of
  // the recorded canvas size, which only the recording feeds. Made before the run's own log
  // starts, so that its start-up line does not stand out against the recorded run's log.
  input_ = engine::Platform::Create({.mode = engine::RunMode::Headless, .width = h.width, .height = h.height});
  if (!input_) return ExitCode::Failed;
  if (!replay_->end)
    start.warnings.push_back("replay: " + o.replay +
                             " has no end line (the recorded run did not finish); it is played up to frame " +
                             std::to_string(replay_->LastFrame()));

  start.seed = h.seed;
  start.clock = ClockStart{h.now, h.utcOffsetSeconds};
  start.ads = ReplaySession::AdSettings(*replay_);
  start.firstPlayTutorial = false;
  // The window shows the recorded canvas: the recorded positions are canvas pixels.
  start.fixedCanvas = true;
  const float density = o.display == Display::Windowed ? h.density : 1.0f;
  o.width = std::max(1, static_cast<int>(std::lround(h.width / density)));
  o.height = std::max(1, static_cast<int>(std::lround(h.height / density)));
  return std::nullopt;
}

std::optional<ExitCode> ReplayMode::Attach(RunContext& run) {
  run.engine.Subsystem<engine::InputSystem>().SetPlatform(input_.get());
  const ReplayHeader& h = replay_->header;
  const engine::Vec2 canvas = run.driver.platform().CanvasSize();
  if (canvas != engine::Vec2{float(h.width), float(h.height)})
    engine::Log::Warning("replay: the window's canvas is " + std::to_string(int(canvas.x)) + "x" +
                         std::to_string(int(canvas.y)) + " pixels, the recording's " + std::to_string(h.width) + "x" +
                         std::to_string(h.height) +
                         ": presses may not land where they did (--offscreen or --headless replay it exactly)");
  // The session dictates the advertisements' endings as recorded.
  Hook(run, std::make_unique<ReplaySession>(run.engine, *replay_, &run.driver.platform()));
  engine::Log::Info("replaying " + run.options.replay + ": " + std::to_string(replay_->LastFrame()) + " frames at " +
                    std::to_string(run.options.fps) + " fps");
  return std::nullopt;
}

void ReplayMode::Finish(RunContext& run, RunEnd& end) {
  const std::string played =
      std::to_string(session().frame()) + " of " + std::to_string(replay_->LastFrame()) + " frames";
  if (session().diverged()) {
    engine::Log::Error(session().divergence());
    end.Decide(ExitCode::Diverged);
  } else if (session().endedByPlayer()) {
    engine::Log::Info("replay ended by the player after " + played);
  } else if (StopSignals::Received()) {
    engine::Log::Info("replay stopped by a signal after " + played);
  } else {
    engine::Log::Info("replay of " + run.options.replay + " matched the recording: " + played + ", " +
                      std::to_string(session().hashesChecked()) + " physics checks");
  }
}

}  // namespace app
