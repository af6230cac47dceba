// Every stored solution (tests/data/solutions/<map>.plan) still wins its map: a change of
// physics, content or timing that makes a level unwinnable fails here. The solver
// (tools/solver) finds new solutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "game/config/GameConfigurations.h"
#include "sim/LevelPlan.h"
#include "sim/LevelSim.h"
#include "sim/TossStrategy.h"

namespace {

std::filesystem::path SolutionsFolder() { return std::filesystem::path(PANFLIP_TEST_DATA_DIR) / "solutions"; }

// The map ids of the stored solutions, one test each.
std::vector<int> SolvedMaps() {
  // Runs while the parameterised tests are being registered, before any of them starts. A .plan
  // file must have a name that begins with its map number, since stoi throws otherwise.
  std::vector<int> maps;
  for (const auto& entry : std::filesystem::directory_iterator(SolutionsFolder()))
    if (entry.path().extension() == ".plan") maps.push_back(std::stoi(entry.path().stem().string()));
  std::sort(maps.begin(), maps.end());
  return maps;
}

class StoredSolution : public ::testing::TestWithParam<int> {};

TEST_P(StoredSolution, StillWinsItsMap) {
  const int map = GetParam();
  std::ifstream in(SolutionsFolder() / (std::to_string(map) + ".plan"));
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<sim::LevelPlan> plan = sim::LevelPlan::Parse(text.str(), &error);
  // Stops here on a plan that does not parse, because the optional is dereferenced below.
  ASSERT_TRUE(plan) << error;
  sim::LevelSim run({.contentDir = PANFLIP_CONTENT_DIR});
  const sim::PlanResult result = sim::PlayPlan(run, *plan, {.mapId = map});
  // Checked before the win, so that a map that fails to load reports its own error instead of a
  // lost game.
  ASSERT_TRUE(result.loaded) << result.error;
  EXPECT_TRUE(result.won) << "lost after " << result.seconds << " s with " << result.piecesUsed << " pieces";
}

// The suffix shows the map id in the test name, so one map can be picked with a filter such as
// *Map3. Suffixes must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LevelSolutions, StoredSolution, ::testing::ValuesIn(SolvedMaps()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

TEST(LevelSolutions, EveryMapTheTablesNameHasAStoredSolution) {
  std::string error;
  const auto tables = sim::BuiltTables(PANFLIP_CONTENT_DIR, &error);
  ASSERT_TRUE(tables) << error;
  // A set, so a map named by several rows or tables is checked once.
  std::set<int> maps;
  for (const auto& row : tables->m_LevelData) maps.insert(row.MapID);
  for (const auto& row : tables->m_DayLevelData) maps.insert(row.MapID);
  for (const auto& row : tables->m_KingLevelData) maps.insert(row.MapID);
  const std::filesystem::path folder = SolutionsFolder();
  // Expectations rather than assertions in the loop let one run list every map that lacks a file
  // or a plan.
  for (int map : maps) {
    EXPECT_TRUE(std::filesystem::exists(std::string(PANFLIP_CONTENT_DIR) + "/Map/" + std::to_string(map) + ".json"))
        << "map " << map << " is named by a table but has no file";
    EXPECT_TRUE(std::filesystem::exists(folder / (std::to_string(map) + ".plan")))
        << "map " << map << " has no stored solution (tools/solver --map " << map << " --sample 64 --save ...)";
  }
}

TEST(LevelSolutions, PlansReadBackAndNameTheLineOfAMistake) {
  const sim::LevelPlan plan{{{2.5, 0.1}, {4.35, 0.08}}};
  std::string error;
  // The presses are compared exactly, so the text form must keep enough digits to restore the same
  // numbers.
  EXPECT_EQ(sim::LevelPlan::Parse(plan.ToText(), &error)->presses, plan.presses) << error;
  // The rejected texts have a missing number, a zero second number, an unknown word, a second
  // press at 2.2 while the first, begun at 2 and 0.5 long, still lasts, and one number too many.
  for (const char* bad : {"press 1\n", "press 1 0\n", "jump 1 2\n", "press 2 0.5\npress 2.2 0.1\n", "press 1 1 1\n"})
    EXPECT_FALSE(sim::LevelPlan::Parse(bad, &error)) << bad;
  // Each failed parse replaces the message, so this is the one for the last text in the list.
  // Reordering the list or adding to its end changes what is expected here.
  EXPECT_EQ(error, "line 1: press takes two numbers");
}

TEST(LevelSolutions, TheRecordedPressesOfAStrategyReplayTheSameGame) {
  const sim::TossStrategy strategy{{{.letGoDelay = 0.4, .tossDelay = 1.8, .tossHold = 0.08, .airDelay = 0.3}}, 2};
  // Declared outside the block so that the result and the recorded presses outlive the first
  // simulation, which is gone before the second is built.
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
  if (played.result.won) {
    // Exact equality is meant: the replay has to win at the same moment, not merely close to it.
    // The duration of a lost game is not compared.
    EXPECT_EQ(replayed.seconds, played.result.seconds);
  }
}

}  // namespace
