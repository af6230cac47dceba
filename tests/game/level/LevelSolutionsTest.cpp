// Every stored solution (tests/data/solutions/<map>.plan) still wins its map: a change of
// physics, content or timing that makes a level unwinnable fails here. The solver
// (tools/solver) finds new solutions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/LevelPlan.h"
#include "sim/LevelSim.h"
#include "sim/TossStrategy.h"

namespace {

TEST(LevelSolutions, EveryStoredSolutionStillWinsItsMap) {
  const std::filesystem::path folder = std::filesystem::path(PANFLIP_TEST_DATA_DIR) / "solutions";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".plan") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<sim::LevelPlan> plan = sim::LevelPlan::Parse(text.str(), &error);
    ASSERT_TRUE(plan) << error;
    sim::LevelSim run({.contentDir = PANFLIP_CONTENT_DIR});
    const sim::PlanResult result = sim::PlayPlan(run, *plan, {.mapId = std::stoi(entry.path().stem().string())});
    ASSERT_TRUE(result.loaded) << result.error;
    EXPECT_TRUE(result.won) << "lost after " << result.seconds << " s with " << result.piecesUsed << " pieces";
    ++played;
  }
  EXPECT_GT(played, 0);
}

TEST(LevelSolutions, PlansReadBackAndNameTheLineOfAMistake) {
  const sim::LevelPlan plan{{{2.5, 0.1}, {4.35, 0.08}}};
  std::string error;
  EXPECT_EQ(sim::LevelPlan::Parse(plan.ToText(), &error)->presses, plan.presses) << error;
  for (const char* bad : {"press 1\n", "press 1 0\n", "jump 1 2\n", "press 2 0.5\npress 2.2 0.1\n", "press 1 1 1\n"})
    EXPECT_FALSE(sim::LevelPlan::Parse(bad, &error)) << bad;
  EXPECT_EQ(error, "line 1: press takes two numbers");
}

TEST(LevelSolutions, TheRecordedPressesOfAStrategyReplayTheSameGame) {
  const sim::TossStrategy strategy{{{.letGoDelay = 0.4, .tossDelay = 1.8, .tossHold = 0.08, .airDelay = 0.3}}, 2};
  sim::StrategyResult played;
  {
    sim::LevelSim run({.contentDir = PANFLIP_CONTENT_DIR});
    played = sim::PlayStrategy(run, strategy, {.mapId = 1});
  }
  ASSERT_TRUE(played.result.loaded) << played.result.error;
  ASSERT_GE(played.recorded.presses.size(), 3u);  // let go, toss, the press in flight
  sim::LevelSim again({.contentDir = PANFLIP_CONTENT_DIR});
  const sim::PlanResult replayed = sim::PlayPlan(again, played.recorded, {.mapId = 1});
  EXPECT_EQ(replayed.won, played.result.won);
  EXPECT_EQ(replayed.piecesUsed, played.result.piecesUsed);
  if (played.result.won) EXPECT_EQ(replayed.seconds, played.result.seconds);
}

}  // namespace
