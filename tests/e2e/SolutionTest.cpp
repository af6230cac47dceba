// The stored solutions played in the game itself (`panflip --replay <map>.plan`), as anyone
// watching a level's solution in the window sees it: every one wins its map there too, so the
// simulation the solver and the level checks use steps exactly like the game. A plan that does
// not win says so with exit code 4; a solution run can be recorded, and the recording replays.

#include "tests/e2e/GameProcess.h"
#include "tests/support/StoredSolutions.h"

namespace e2e {
namespace {

using testing_support::SolutionOf;
using testing_support::SolvedMaps;

class SolutionInTheGame : public ::testing::TestWithParam<int> {};

TEST_P(SolutionInTheGame, WinsItsMap) {
  GameProcess game;
  const GameRun run = game.Replay(SolutionOf(GetParam()));
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  ASSERT_TRUE(run.dump.is_object()) << run.Describe();
  EXPECT_EQ(run.level().at("map"), GetParam());
  EXPECT_EQ(run.level().at("won"), true);
  EXPECT_TRUE(run.Logged("map " + std::to_string(GetParam()) + " won with")) << run.Describe();
}

INSTANTIATE_TEST_SUITE_P(E2ESolutions, SolutionInTheGame, ::testing::ValuesIn(SolvedMaps()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

TEST(E2ESolutions, APlanThatDoesNotWinOrNamesNoMapFails) {
  GameProcess game;
  const std::string idle = game.File("idle.plan"), nameless = game.File("nameless.plan");
  testing_support::WriteFile(idle, "map 1\npress 2.0 0.1\n");  // lets the piece go into the pan, no toss
  testing_support::WriteFile(nameless, "press 2.0 0.1\n");

  const GameRun lost = game.Replay(idle);
  EXPECT_EQ(lost.exitCode, 4) << lost.Describe();
  EXPECT_NE(lost.err.find("the solution for map 1 did not win"), std::string::npos) << lost.Describe();
  EXPECT_EQ(lost.level().at("won"), false);

  const GameRun refused = game.Replay(nameless);
  EXPECT_EQ(refused.exitCode, 2) << refused.Describe();
  EXPECT_NE(refused.err.find("does not say its map"), std::string::npos) << refused.Describe();
}

TEST(E2ESolutions, ARecordedSolutionRunReplaysToTheSameWin) {
  GameProcess game;
  const std::string recording = game.File("solution.replay");
  const GameRun recorded = game.Replay(SolutionOf(1), {"--record", recording});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.Describe();
  const GameRun replayed = game.Replay(recording);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.Describe();
  EXPECT_EQ(replayed.level(), recorded.level());
  EXPECT_TRUE(replayed.Logged("matched the recording")) << replayed.Describe();
}

}  // namespace
}  // namespace e2e
