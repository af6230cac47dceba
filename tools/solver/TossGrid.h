#pragma once
// The simple strategies a player tries first on a new level: let the piece go into the pan,
// wait, then toss it once with a press of some length. Each strategy is one LevelPlan.

#include <vector>

#include "sim/PlayPlan.h"

namespace solver {

struct TossGrid {
  std::vector<double> letGoAt{2.5};  // seconds after the start: the press that lets the piece go
  std::vector<double> waitAfterLetGo{1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0, 3.5, 4.0, 4.5};  // until the toss
  // The pan pushes for the first 0.1 s of a press: a longer hold pushes no more.
  std::vector<double> hold{0.02, 0.04, 0.06, 0.08, 0.1, 0.3};
  double letGoHold = 0.1;

  std::vector<sim::LevelPlan> Plans() const;
};

}  // namespace solver
