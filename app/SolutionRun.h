#pragma once
// Plays a level plan (sim/LevelPlan.h) in the running game, frame by frame, for a solution run
// (SolutionMode.h). The runner closes the level card at the first frame its button takes a press
// (the card time the simulation assumes) and, from the frame play starts, puts the finger
// (Space) down and up on exactly the frames the plan says, counted by the same PlanCursor as the
// simulation's. So what the window shows is what the solver and the tests played, frame for
// frame.
//
// It is over when the level is won (after `lingerSeconds` more), and fails when the card cannot
// be closed or the plan's time runs out without a win.

#include <string>

#include "app/Script.h"
#include "sim/LevelPlan.h"

namespace app {

// Whether --replay names a level plan rather than a recording.
bool IsSolutionFile(const std::string& path);

class SolutionRunner {
 public:
  // `lingerSeconds`: how long the run goes on after the win.
  SolutionRunner(sim::LevelPlan plan, ScriptHost host, double lingerSeconds);

  // Call after every frame: decides the finger for the next one. False when the run is over.
  bool Step();

  bool won() const { return won_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  // "map 8 won with 2 pieces, 7.95 s after the card closed" once won.
  std::string Summary() const;

 private:
  enum class Stage { CloseCard, CardUp, WaitStart, Play, Linger, Over };
  bool Fail(const std::string& why);

  sim::LevelPlan plan_;
  ScriptHost host_;
  double lingerSeconds_;
  sim::PlanCursor cursor_;
  Stage stage_ = Stage::CloseCard;
  long frame_ = 0;       // frames of play so far (PlanCursor's count)
  long waited_ = 0;      // frames spent in the current stage
  bool won_ = false;
  int pieces_ = 0;
  std::string failure_;
  std::string why_;  // the last reason the card could not be closed
};

}  // namespace app
