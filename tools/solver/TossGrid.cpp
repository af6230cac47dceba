#include "tools/solver/TossGrid.h"

namespace solver {

std::vector<sim::LevelPlan> TossGrid::Plans() const {
  std::vector<sim::LevelPlan> plans;
  for (double letGo : letGoAt)
    for (double wait : waitAfterLetGo)
      for (double h : hold) plans.push_back({.presses = {{letGo, letGoHold}, {letGo + letGoHold + wait, h}}});
  return plans;
}

}  // namespace solver
