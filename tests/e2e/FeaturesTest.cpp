// Feature screens through the real game: the daily challenge opened by an advertisement and
// played without bacon, and a skin unlocked in the wardrobe that the next level wears.

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

TEST(E2EFeatures, TheDailyChallengeOpensForOneAdvertisementIsPlayedWithoutBaconAndIsMarkedWon) {
  GameProcess game;
  // On 1 March the day's challenge is the first row of the daily table: map 1.
  game.now = "2026-03-01 10:00:00";
  game.WritePlayer(AgreedPlayer(5));
  const GameRun run = game.Run("click MainPanel/Root/Middle/DayChallenge\n"
                               "wait-panel DayChallengePanel\n"
                               "ad close\n"
                               "click DayChallengePanel/Root/ADButton\n"
                               "wait 3\n"
                               "dump " + game.File("declined.json") + "\n"
                               "ad watch\n"
                               "click DayChallengePanel/Root/ADButton\n"
                               "click DayChallengePanel/Root/Enter\n" +
                               kWinMapOne +
                               "wait-panel FinishPanel 2\n"
                               "dump " + game.File("won.json") + "\n"
                               "click FinishPanel/Root/Back\n"
                               "wait-panel MainPanel\n"
                               "click MainPanel/Root/Middle/DayChallenge\n"
                               "wait-panel DayChallengePanel\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  // A declined advertisement leaves today's challenge locked.
  const json declined = game.ReadDump("declined.json");
  EXPECT_EQ(declined.at("records").at("PlayerInfo").at("WorldInfos").at(0).at("DayLevelState"), -1);
  EXPECT_EQ(GameRun::TopPanel(declined), "DayChallengePanel");
  EXPECT_FALSE(GameRun::ShowsButton(declined, "DayChallengePanel/Root/Enter"));

  // Started without a level card (the script closes none); letting the piece go cost nothing.
  // The finish screen marks the day won and only leads back home.
  const json won = game.ReadDump("won.json");
  const json& level = won.at("level");
  EXPECT_EQ(level.at("mode"), "Day");
  EXPECT_EQ(level.at("map"), 1);
  EXPECT_EQ(level.at("won"), true);
  EXPECT_EQ(level.at("UseBaconNum"), 1);
  EXPECT_EQ(level.at("currentLevel"), 1);
  const json& wonWorld = won.at("records").at("PlayerInfo").at("WorldInfos").at(0);
  EXPECT_EQ(wonWorld.at("Currency").at(0), 5);
  EXPECT_EQ(wonWorld.at("ConsumeBaconNum"), 0);
  EXPECT_EQ(wonWorld.at("DayLevelState"), 1);
  EXPECT_EQ(wonWorld.at("PlayNum"), 1);
  EXPECT_TRUE(GameRun::ShowsButton(won, "FinishPanel/Root/Back"));
  EXPECT_FALSE(GameRun::ShowsButton(won, "FinishPanel/Root/Next"));

  // Back home, today's challenge shows as done.
  EXPECT_EQ(run.dump.at("scene"), "ReadyScene");
  EXPECT_TRUE(run.ShowsButton("DayChallengePanel/Root/Finish"));
  EXPECT_FALSE(run.ShowsButton("DayChallengePanel/Root/ADButton"));
  EXPECT_FALSE(run.ShowsButton("DayChallengePanel/Root/Enter"));
  ASSERT_EQ(run.Events("adsuccess").size(), 1u);
  EXPECT_EQ(run.Events("adsuccess")[0].at("params").at("placement"), "daychallenge");
  EXPECT_EQ(game.SavedPlayer().at("WorldInfos").at(0).at("DayLevelState"), 1);
}

TEST(E2EFeatures, ASkinUnlockedByItsLastAdvertisementIsWornAtOnceInTheNextLevel) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(30));
  // The second meat skin takes one advertisement and no finished games.
  const std::string adButton = "click SkinPanel/Root/SkinRootList/MeatRoot/Viewport/Content/SkinItem2/ADButton\n";
  const GameRun run = game.Run("click MainPanel/Root/Middle/Skin\n"
                               "wait-panel SkinPanel\n"
                               "ad close\n" +
                               adButton +
                               "wait 3\n"
                               "dump " + game.File("declined.json") + "\n"
                               "ad watch\n" +
                               adButton +
                               "wait 2\n"
                               "click SkinPanel/Root/Close\n"
                               "click MainPanel/Root/Middle/Start\n" +
                               kCloseLevelCard + "wait-level started\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const json declined = game.ReadDump("declined.json");
  const json& declinedSkins = declined.at("records").at("PlayerInfo").at("WorldInfos").at(0).at("SkinInfo");
  EXPECT_EQ(declinedSkins.at("SkinADNum").at("Meat2"), 0);
  EXPECT_NE(declinedSkins.at("SkinState").value("Meat2", false), true);

  const json& skins = run.world().at("SkinInfo");
  EXPECT_EQ(skins.at("SkinADNum").at("Meat2"), 1);
  EXPECT_EQ(skins.at("SkinState").at("Meat2"), true);
  EXPECT_EQ(skins.at("CurrentSkinID").at("0"), 2);  // BaseSkinType Meat = 0
  // The piece at the hand is drawn with it.
  EXPECT_EQ(run.level().at("meatSprite"), "Sprite/meat_02");
  EXPECT_EQ(game.SavedPlayer().at("WorldInfos").at(0).at("SkinInfo").at("CurrentSkinID").at("0"), 2);
}

}  // namespace
}  // namespace e2e
