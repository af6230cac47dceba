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
#include "sim/PlayPlan.h"
#include "sim/LevelSim.h"
#include "sim/TossStrategy.h"
#include "tests/support/StoredSolutions.h"

namespace {

using testing_support::SolutionOf;
using testing_support::SolutionsFolder;
using testing_support::SolvedMaps;

class StoredSolution : public ::testing::TestWithParam<int> {};

TEST_P(StoredSolution, StillWinsItsMap) {
  const int map = GetParam();
  std::string error;
  const std::optional<sim::LevelPlan> plan =
      sim::LevelPlan::Load(SolutionOf(map), &error);
  ASSERT_TRUE(plan) << error;
  EXPECT_EQ(plan->mapId, map) << "the plan names another map than its file";
  sim::LevelSim run({.contentDir = PANFLIP_CONTENT_DIR});
  const sim::PlanResult result = sim::PlayPlan(run, *plan, {.mapId = map});
  ASSERT_TRUE(result.loaded) << result.error;
  EXPECT_TRUE(result.won) << "lost after " << result.seconds << " s with " << result.piecesUsed << " pieces";
}

// The suffix shows the map id in the test name, so one map can be picked with a filter such as
// *Map3. Suffixes must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LevelSolutions, StoredSolution, ::testing::ValuesIn(SolvedMaps()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

// Every map the tables play: main levels, the daily rotation, the king list.
std::set<int> TableMaps() {
  std::string error;
  const auto tables = sim::BuiltTables(PANFLIP_CONTENT_DIR, &error);
  EXPECT_TRUE(tables) << error;
  std::set<int> maps;
  if (!tables) return maps;
  for (const auto& row : tables->m_LevelData) maps.insert(row.MapID);
  for (const auto& row : tables->m_DayLevelData) maps.insert(row.MapID);
  for (const auto& row : tables->m_KingLevelData) maps.insert(row.MapID);
  return maps;
}

TEST(LevelSolutions, EveryMapTheTablesNameHasAStoredSolution) {
  const std::set<int> maps = TableMaps();
  ASSERT_FALSE(maps.empty());
  const std::filesystem::path folder = SolutionsFolder();
  for (int map : maps) {
    EXPECT_TRUE(std::filesystem::exists(std::string(PANFLIP_CONTENT_DIR) + "/Map/" + std::to_string(map) + ".json"))
        << "map " << map << " is named by a table but has no file";
    EXPECT_TRUE(std::filesystem::exists(folder / (std::to_string(map) + ".plan")))
        << "map " << map << " has no stored solution (tools/solver --map " << map << " --solve --save tests/data/solutions/" << map << ".plan)";
  }
}

// The first level teaches the one move of the game: whatever a new player's first toss looks
// like (a moment to let the piece settle in the pan, then a press of any length), it wins.
TEST(LevelSolutions, LevelOneIsWonByAPlainFirstToss) {
  std::string error;
  const auto tables = sim::BuiltTables(PANFLIP_CONTENT_DIR, &error);
  ASSERT_TRUE(tables) << error;
  const int map = tables->m_LevelData.at(0).MapID;
  struct Toss {
    double at, hold;
  };
  for (const Toss toss : {Toss{4.0, 0.3}, Toss{5.0, 0.1}, Toss{5.0, 0.5}, Toss{6.0, 1.2}, Toss{8.0, 0.3}}) {
    const sim::LevelPlan plan{.mapId = map, .presses = {{2.0, 0.1}, {toss.at, toss.hold}}};
    sim::LevelSim run({.contentDir = PANFLIP_CONTENT_DIR});
    const sim::PlanResult result = sim::PlayPlan(run, plan, {.mapId = map});
    EXPECT_TRUE(result.won) << "a toss " << toss.at << " s in, held " << toss.hold << " s, loses level 1";
    EXPECT_EQ(result.piecesUsed, 1);
  }
}

// A level is won by tossing: a piece that is only let go drops into the pan and stays there,
// on every map the tables play, whenever the player lets it go.
TEST(LevelSolutions, NoLevelIsWonByLettingThePieceGoWithoutAToss) {
  const std::set<int> maps = TableMaps();
  ASSERT_FALSE(maps.empty());
  for (const int map : maps)
    for (const double letGo : {1.2, 2.0, 3.0}) {
      const sim::LevelPlan plan{.mapId = map, .presses = {{letGo, 0.1}}};
      sim::LevelSim run({.contentDir = PANFLIP_CONTENT_DIR});
      const sim::PlanResult result = sim::PlayPlan(run, plan, {.mapId = map, .limitSeconds = letGo + 10});
      EXPECT_FALSE(result.won) << "map " << map << " is won by letting the piece go " << letGo << " s in, with no toss";
    }
}

TEST(LevelSolutions, PlansReadBackAndNameTheLineOfAMistake) {
  const sim::LevelPlan plan{.mapId = 8, .presses = {{2.5, 0.1}, {4.35, 0.08}}};
  std::string error;
  const std::optional<sim::LevelPlan> back = sim::LevelPlan::Parse(plan.ToText(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->mapId, 8);
  EXPECT_EQ(back->presses, plan.presses);
  const std::pair<const char*, const char*> bad[] = {
      {"press 1\n", "line 1: press needs a start and a hold, in seconds (start >= 0, hold > 0)"},
      {"press 1 0\n", "line 1: press needs a start and a hold, in seconds (start >= 0, hold > 0)"},
      {"jump 1 2\n", "line 1: unknown command \"jump\""},
      {"press 2 0.5\npress 2.2 0.1\n", "line 2: a press must start after the previous one ends"},
      {"press 1 1 1\n", "line 1: press takes two numbers"},
      {"map 0\n", "line 1: map needs a map number (1 or more)"},
      {"map 3\nmap 4\n", "line 2: the map is given twice"},
      {"press 1 1\nmap 3\n", "line 2: the map must come before the presses"},
  };
  for (const auto& [text, reason] : bad) {
    EXPECT_FALSE(sim::LevelPlan::Parse(text, &error)) << text;
    EXPECT_EQ(error, reason) << text;
  }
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
