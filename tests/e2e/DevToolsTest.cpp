// The developer tools through the real game: F12 opens the developer panel only in --dev runs,
// the panel reaches the slot machine, whose payout is on disk as the dump shows it, and
// --open-panel opens each of the panels these tools add.

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

TEST(E2EDevTools, F12OpensTheDeveloperPanelOnlyInDeveloperRuns) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(30));
  const std::string script = "wait-panel MainPanel\nkey F12\nwait 1\n";
  const GameRun plain = game.Run(script);
  ASSERT_EQ(plain.exitCode, 0) << plain.Describe();
  EXPECT_FALSE(plain.PanelOpen("DebugPanel"));

  const GameRun dev = game.Run(script + "wait-panel DebugPanel 1\n", {"--dev"});
  ASSERT_EQ(dev.exitCode, 0) << dev.Describe();
  EXPECT_EQ(GameRun::TopPanel(dev.dump), "DebugPanel");
}

TEST(E2EDevTools, TheSlotMachineReachedFromTheDeveloperPanelPaysItsFreePickAndSavesIt) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(30));
  const GameRun run = game.Run("wait-panel MainPanel\n"
                               "key F12\n"
                               "click DebugPanel/Root/Panels/Viewport/Content/LaBaBoxPanel\n"
                               "wait-panel LaBaBoxPanel\n"
                               "click LaBaBoxPanel/Root/Start\n"
                               "wait-panel BoxRewardPanel 10\n"
                               "click BoxRewardPanel/Root/No 5\n"
                               "wait 1\n",
                               {"--dev"});
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  EXPECT_FALSE(run.PanelOpen("LaBaBoxPanel"));
  EXPECT_FALSE(run.PanelOpen("BoxRewardPanel"));
  const json& world = run.dump.at("records").at("PlayerInfo").at("WorldInfos").at(0);
  // One pick paid: bacon (100 to 299 more) or a bonus attribute.
  const int bacon = world.at("Currency").at(0);
  const json& bonuses = world.at("EvolveInfo").at("Attribute");
  EXPECT_TRUE((bacon >= 130 && bacon <= 329 && bonuses.empty()) || (bacon == 30 && bonuses.size() == 1u)) << world.dump();
  EXPECT_EQ(game.SavedPlayer().at("WorldInfos").at(0), world);
}

TEST(E2EDevTools, AMapChosenOnTheDeveloperPanelIsPlayedAtOnce) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(30));
  const GameRun run = game.Run("wait-panel MainPanel\n"
                               "key F12\n"
                               "click DebugPanel/Root/Map/Plus\n"
                               "click DebugPanel/Root/Map/Plus\n"
                               "click DebugPanel/Root/Map/Play\n" +
                                   std::string(kCloseLevelCard) + "wait-level started\n",
                               {"--dev"});
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  EXPECT_EQ(run.dump.at("level").at("mode"), "Main");
  EXPECT_EQ(run.dump.at("level").at("map"), 3);
  EXPECT_EQ(run.dump.at("level").at("currentLevel"), 1);
}

TEST(E2EDevTools, OpenPanelOpensEachOfTheToolsPanelsOnceTheBootIsThrough) {
  for (const char* panel : {"DebugPanel", "LaBaBoxPanel", "BoxRewardPanel", "AttributePanel"}) {
    SCOPED_TRACE(panel);
    GameProcess game;
    game.WritePlayer(AgreedPlayer(30));
    const GameRun run = game.Run(std::string("wait-panel ") + panel + " 10\n", {"--open-panel", panel});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(GameRun::TopPanel(run.dump), panel);
  }
}

}  // namespace
}  // namespace e2e
