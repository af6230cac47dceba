#include "app/RecordMode.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include "app/ContentVersion.h"
#include "app/ReplaySaves.h"
#include "app/RunEnd.h"
#include "engine/app/WindowDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/persistence/DataContral.h"

namespace app {

std::optional<ExitCode> RecordMode::Prepare(RunStart& start) {
  const Options& o = start.options;
  std::string error;
  const std::optional<uint64_t> content = ContentVersion(o.contentDir, &error);
  const std::filesystem::path saveFolder =
      o.saveDir.empty() ? game::DataContral::DefaultSaveFolder() : std::filesystem::path(o.saveDir);
  if (!content || !ReadSaveFiles(saveFolder, saves_, &error)) {
    std::cerr << "--record: " << error << "\n";
    return ExitCode::BadInput;
  }
  content_ = *content;
  start.wholeSecondClock = true;
  start.firstPlayTutorial = false;
  // The canvas keeps its size: the recorded positions are canvas pixels.
  start.fixedCanvas = true;
  return std::nullopt;
}

ReplayHeader RecordMode::Header(const RunContext& run) {
  const Options& o = run.options;
  ReplayHeader h;
  h.game = PANFLIP_VERSION;
  h.content = content_;
  h.seed = run.seed;
  h.fps = o.fps;
  // A recording always runs on the manual clock: its frame rate is fixed.
  h.now = run.clock->local;
  h.utcOffsetSeconds = run.clock->utcOffsetSeconds;
  const engine::Vec2 canvas = run.driver.platform().CanvasSize();
  h.width = static_cast<int>(canvas.x);
  h.height = static_cast<int>(canvas.y);
  h.density = run.driver.platform().PixelDensity();
  h.ads = run.ads.ToString();
  h.testLevel = o.testLevel;
  h.openPanel = o.openPanel;
  h.dev = o.dev;
  h.saves = std::move(saves_);
  return h;
}

std::optional<ExitCode> RecordMode::Attach(RunContext& run) {
  const Options& o = run.options;
  const ReplayHeader header = Header(run);
  if (const auto tooLarge = ReplayFile::CanvasTooLarge(header.width, header.height)) {
    std::cerr << "--record: a canvas of " << *tooLarge << "\n";
    return ExitCode::BadInput;
  }
  std::string error;
  if (!writer_.Open(o.record, header, &error)) {
    std::cerr << error << "\n";
    return ExitCode::BadInput;
  }
  Hook(run, std::make_unique<ReplaySession>(run.engine, o.fps, writer_));
  engine::Log::Info("recording the session into " + o.record);
  return std::nullopt;
}

void RecordMode::Finish(RunContext& run, RunEnd& end) {
  if (!session().Finish()) end.Fail(ExitCode::Failed, "--record: " + run.options.record + " could not be written completely");
}

}  // namespace app
