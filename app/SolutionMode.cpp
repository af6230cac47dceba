#include "app/SolutionMode.h"

#include <iostream>
#include <string>

#include "app/GameScriptHost.h"
#include "app/RunEnd.h"
#include "engine/core/Log.h"

namespace app {
namespace {

// What the level tools start a level with: consent given, bacon for any number of pieces.
const char* const kPlayerSave = R"({"IsAgreePrivacy": true, "WorldInfos": [{"Currency": [999, 0]}]})";

// Where the game is drawn the finish screen stays up a moment after the win, for whoever watches
// (and for an offscreen screenshot, which would otherwise catch the panel's first faded frame).
constexpr double kLingerSeconds = 4.0;

}  // namespace

std::optional<ExitCode> SolutionMode::Prepare(RunStart& start) {
  Options& o = start.options;
  std::string error;
  plan_ = sim::LevelPlan::Load(o.solution, &error);
  if (!plan_) {
    std::cerr << error << "\n";
    return ExitCode::BadInput;
  }
  if (plan_->mapId > 0 && o.testLevel > 0 && plan_->mapId != o.testLevel) {
    std::cerr << o.solution << " is for map " << plan_->mapId << ", not map " << o.testLevel << "\n";
    return ExitCode::BadInput;
  }
  if (plan_->mapId <= 0) {
    if (o.testLevel <= 0) {
      std::cerr << o.solution << " does not say its map: add a line \"map N\" or give --test-level N\n";
      return ExitCode::BadInput;
    }
    plan_->mapId = o.testLevel;
  }
  o.testLevel = plan_->mapId;
  o.fps = static_cast<int>(sim::PlanCursor::kFps);
  if (o.saveDir.empty()) {
    // Never the player's own save folder: the run plays a level and saves as it goes.
    if (!saves_.Create(&error)) {
      std::cerr << error << "\n";
      return ExitCode::Failed;
    }
    o.saveDir = saves_.path().string();
  }
  if (!LayOutSaveFiles(o.saveDir, {{"PlayerInfo.json", kPlayerSave}}, &error)) {
    std::cerr << "--replay: " << error << "\n";
    return ExitCode::BadInput;
  }
  start.firstPlayTutorial = false;
  return std::nullopt;
}

std::optional<ExitCode> SolutionMode::Begin(RunContext& run) {
  const Options& o = run.options;
  runner_.emplace(*plan_, MakeScriptHost(run.engine, run.driver, run.record, o.fps),
                  o.display == Display::Headless ? 0.0 : kLingerSeconds);
  engine::Log::Info("playing the solution " + o.solution + " on map " + std::to_string(plan_->mapId));
  return std::nullopt;
}

bool SolutionMode::AfterFrame(RunContext&) { return !runner_->Step(); }

void SolutionMode::Finish(RunContext& run, RunEnd& end) {
  if (runner_->failed()) {
    end.Fail(ExitCode::Diverged, runner_->failure());
  } else if (runner_->won()) {
    engine::Log::Info("the solution " + run.options.solution + ": " + runner_->Summary());
  } else {
    engine::Log::Info("the solution run of " + run.options.solution + " ended before the level was won");
  }
}

}  // namespace app
