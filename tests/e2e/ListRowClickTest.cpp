// Rows of the two scrolling lists, clicked through the harness by paths with spaces in them
// ("Root/Scroll View/..."): a level-list row starts that level, a king row's Go starts its map.

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

TEST(E2EListRows, ALevelListRowAndAKingRowAreClickedByQuotedOrEscapedPaths) {
  GameProcess game;
  json player = AgreedPlayer(10);
  player["WorldInfos"][0]["MaxLevel"] = 3;
  player["WorldInfos"][0]["CurrentLevel"] = 3;
  player["WorldInfos"][0]["LevelState"] = {{"1", 1}, {"2", 1}, {"3", 1}};
  game.WritePlayer(player);
  const GameRun levelRun = game.Run("click MainPanel/Root/Middle/Level\n"
                                    "wait-panel LevelPanel\n"
                                    "click \"LevelPanel/Root/Scroll View/Viewport/Content/LevelItem2\"\n"
                                    "wait-panel InfoPanel\n");
  ASSERT_EQ(levelRun.exitCode, 0) << levelRun.Describe();
  EXPECT_EQ(levelRun.dump.at("scene"), "MainScene");
  EXPECT_EQ(levelRun.level().at("mode"), "Main");
  EXPECT_EQ(levelRun.level().at("currentLevel"), 2);

  const GameRun kingRun = game.Run("click MainPanel/Root/Middle/KingChallenge\n"
                                   "wait-panel KingPanel\n"
                                   "click KingPanel/Root/Scroll\\ View/Viewport/Content/KingItem1/Go\n"
                                   "wait-panel InfoPanel\n");
  ASSERT_EQ(kingRun.exitCode, 0) << kingRun.Describe();
  EXPECT_EQ(kingRun.level().at("mode"), "King");
  EXPECT_EQ(kingRun.level().at("map"), 101);
}

}  // namespace
}  // namespace e2e
