// The game from an empty save folder: the consent question, the home screen, the first level won
// by a scripted toss and the next one after it; refusing consent; a later start that remembers
// it.

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

TEST(E2EFirstStart, ConsentThenTheHomeScreenThenATossWinsLevelOneForOneBaconAndLevelTwoFollows) {
  GameProcess game;
  const GameRun run = game.Run("wait-panel PrivacyPanel\n"
                               "dump " + game.File("asking.json") + "\n"
                               "click PrivacyPanel/Root/Yes\n"
                               "wait-panel MainPanel\n"
                               "click MainPanel/Root/Middle/Start\n" +
                               kCloseLevelCard + kWinMapOne +
                               "wait-panel FinishPanel 2\n"
                               "dump " + game.File("won.json") + "\n"
                               // 30 bacon for an advertisement: declined, then watched.
                               "ad close\n"
                               "click FinishPanel/Root/ADButton\n"
                               "wait 3\n"
                               "dump " + game.File("declined.json") + "\n"
                               "ad watch\n"
                               "click FinishPanel/Root/ADButton\n" +
                               kUntilPaid +
                               "click FinishPanel/Root/Next\n" +
                               kCloseLevelCard + "wait-level started\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();

  // The question comes above the loading screen, before anything else starts.
  const json asking = game.ReadDump("asking.json");
  EXPECT_EQ(GameRun::TopPanel(asking), "PrivacyPanel");
  EXPECT_EQ(asking.at("scene"), "S0");

  // Won with the first piece; the finish screen has recorded it and offers the next level.
  const json won = game.ReadDump("won.json");
  const json& level = won.at("level");
  EXPECT_EQ(level.at("mode"), "Main");
  EXPECT_EQ(level.at("map"), 1);
  EXPECT_EQ(level.at("won"), true);
  EXPECT_EQ(level.at("UseBaconNum"), 1);
  EXPECT_EQ(level.at("piecesLost"), 0);
  EXPECT_EQ(level.at("currentLevel"), 2);
  const json& wonWorld = won.at("records").at("PlayerInfo").at("WorldInfos").at(0);
  EXPECT_EQ(wonWorld.at("Currency").at(0), 29);
  EXPECT_EQ(wonWorld.at("ConsumeBaconNum"), 1);
  EXPECT_EQ(wonWorld.at("PlayNum"), 1);  // one finished game towards the skins' play count
  EXPECT_TRUE(GameRun::ShowsButton(won, "FinishPanel/Root/Next"));
  EXPECT_FALSE(GameRun::ShowsButton(won, "FinishPanel/Root/Back"));

  const json declined = game.ReadDump("declined.json");
  EXPECT_EQ(declined.at("records").at("PlayerInfo").at("WorldInfos").at(0).at("Currency").at(0), 29);

  // Level 2: a new level scene on its own map, nothing spent yet, the finish screen gone.
  EXPECT_EQ(run.dump.at("scene"), "MainScene");
  EXPECT_EQ(run.level().at("currentLevel"), 2);
  EXPECT_EQ(run.level().at("maxLevel"), 2);
  EXPECT_EQ(run.level().at("map"), 29);  // level 2 plays map 29 (tables/LevelData.tsv)
  EXPECT_EQ(run.level().at("won"), false);
  EXPECT_EQ(run.level().at("UseBaconNum"), 0);
  EXPECT_FALSE(run.PanelOpen("FinishPanel"));
  EXPECT_EQ(run.bacon(), 29 + 30);
  // The first start reports itself once; consent and progress are on disk.
  EXPECT_EQ(run.Events("load").size(), 1u);
  const json saved = game.SavedPlayer();
  EXPECT_EQ(saved.at("IsAgreePrivacy"), true);
  EXPECT_EQ(saved.at("WorldInfos").at(0).at("CurrentLevel"), 2);
  EXPECT_EQ(saved.at("WorldInfos").at(0).at("Currency").at(0), 59);
}

TEST(E2EFirstStart, RefusingConsentQuitsAndOnlyAGivenConsentIsRemembered) {
  GameProcess game;
  // "No" ends the game: the run stops long before the script's wait is over.
  const GameRun refused = game.Run("wait-panel PrivacyPanel\nclick PrivacyPanel/Root/No\nwait 30\n");
  EXPECT_EQ(refused.exitCode, 0) << refused.Describe();
  EXPECT_EQ(refused.dump.at("scene"), "S0");
  EXPECT_FALSE(refused.Logged("start")) << "no service may start without consent";
  EXPECT_EQ(refused.dump.at("records").at("PlayerInfo").at("IsAgreePrivacy"), false);
  const json saved = game.SavedPlayer();
  EXPECT_TRUE(saved.is_null() || saved.at("IsAgreePrivacy") == false);

  // The next start asks again; this time the player agrees.
  const GameRun agreed = game.Run("wait-panel PrivacyPanel\nclick PrivacyPanel/Root/Yes\nwait-panel MainPanel\n");
  ASSERT_EQ(agreed.exitCode, 0) << agreed.Describe();
  EXPECT_EQ(agreed.dump.at("scene"), "ReadyScene");

  // From then on the home screen comes without the question.
  const GameRun later = game.Run("wait-panel MainPanel\nwait 0.5\n");
  ASSERT_EQ(later.exitCode, 0) << later.Describe();
  EXPECT_EQ(later.dump.at("scene"), "ReadyScene");
  EXPECT_FALSE(later.Logged("waiting for privacy consent"));
  EXPECT_FALSE(later.PanelOpen("PrivacyPanel"));
  EXPECT_TRUE(later.Logged("start"));
}

}  // namespace
}  // namespace e2e
