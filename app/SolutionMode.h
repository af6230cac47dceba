#pragma once
// A level's stored solution (a level plan, sim/LevelPlan.h) played in the running game, so that
// anyone can watch how a map is won without playing it:
//   panflip --replay tests/data/solutions/8.plan
//
// The run starts the way the level tools play a level: a save folder of its own (a scratch
// folder, or --save-dir when that is new or empty) with the privacy question answered and bacon
// to spare, the plan's map as the developer level (the home screen starts it at once), 60 frames
// a second on a manual clock. SolutionRunner then plays the plan frame by frame.
//
// The run ends when the level is won (where the game is drawn, the finish screen first stays up
// a few seconds), and fails with Diverged when the card cannot be closed or the plan's time runs
// out without a win. A plan that cannot be read, or does not say its map, refuses the run.

#include <optional>

#include "app/ReplaySaves.h"
#include "app/RunMode.h"
#include "app/SolutionRun.h"
#include "sim/LevelPlan.h"

namespace app {

class SolutionMode final : public RunMode {
 public:
  std::optional<ExitCode> Prepare(RunStart& start) override;
  std::optional<ExitCode> Begin(RunContext& run) override;
  bool AfterFrame(RunContext& run) override;
  void Finish(RunContext& run, RunEnd& end) override;

 private:
  std::optional<sim::LevelPlan> plan_;
  ScratchFolder saves_;
  std::optional<SolutionRunner> runner_;
};

}  // namespace app
