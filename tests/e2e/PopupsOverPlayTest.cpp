// What reaches a running level while a popup covers it, through the real game: no piece is let
// go without bacon, the Space key (the script's press) is stopped by a popup as a touch is, and
// the level's time stands still under a popup the player opened.

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

using E2EPopupsOverPlay = OnTheLosingMap;

// The player opens the settings over the running level.
constexpr const char* kSettingsOverPlay =
    "click MainPanel/Root/Top/Setting\n"
    "wait-panel SettingPanel\n";

TEST_F(E2EPopupsOverPlay, AtNoBaconAPressLetsNoPieceGoAndBringsTheBaconPopupBack) {
  game.WritePlayer(AgreedPlayer(1));
  const GameRun run = Play("wait-level started\n" + LoseOnePiece(true) +
                                    "wait-panel BaconEmptyPanel 1\n"
                                    // Tapping the dimmed background closes the popup...
                                    "click BaconEmptyPanel/BackGround\n"
                                    "wait 2\n"
                                    "dump " + game.File("closed.json") + "\n"
                                    // ...and the next press brings it back instead of a free piece.
                                    "tap\nwait 1\n"
                                    "dump " + game.File("pressed.json") + "\n"
                                    "ad watch\nclick BaconEmptyPanel/Root/ADButton\n" +
                                    kUntilPaid + "tap\nwait 0.5\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const json closed = game.ReadDump("closed.json"), pressed = game.ReadDump("pressed.json");
  EXPECT_FALSE(GameRun::PanelOpen(closed, "BaconEmptyPanel"));
  for (const json* d : {&closed, &pressed}) {
    EXPECT_EQ(d->at("level").at("UseBaconNum"), 1);
    EXPECT_EQ(d->at("records").at("PlayerInfo").at("WorldInfos").at(0).at("Currency").at(0), 0);
    EXPECT_EQ(d->at("records").at("PlayerInfo").at("WorldInfos").at(0).at("ConsumeBaconNum"), 1);
  }
  EXPECT_EQ(GameRun::TopPanel(pressed), "BaconEmptyPanel");
  // Paid for, the next press lets the waiting piece go, for one bacon.
  EXPECT_EQ(run.level().at("UseBaconNum"), 2);
  EXPECT_EQ(run.bacon(), 29);
  EXPECT_EQ(run.world().at("ConsumeBaconNum"), 2);
}

TEST_F(E2EPopupsOverPlay, SpaceUnderTheSettingsPopupNeitherLetsGoNorLiftsThePan) {
  game.WritePlayer(AgreedPlayer(30));
  const GameRun run = Play(std::string("wait-level started\nwait 1.2\n") + kSettingsOverPlay +
                                    "press\nwait 0.5\n"
                                    "dump " + game.File("covered.json") + "\n"
                                    "release\n"
                                    "click SettingPanel/Root/Close\n"
                                    "wait 0.2\ntap\nwait 0.3\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const json coveredDump = game.ReadDump("covered.json");
  const json& covered = coveredDump.at("level");
  EXPECT_EQ(covered.at("UseBaconNum"), 0);
  EXPECT_EQ(covered.at("holding"), false);
  EXPECT_EQ(covered.at("panUp"), false);
  // With the popup gone the same key lets the piece go.
  EXPECT_EQ(run.level().at("UseBaconNum"), 1);
}

TEST_F(E2EPopupsOverPlay, UnderASettingsPopupOpenedInFlightTheLevelsTimeStandsStill) {
  game.WritePlayer(AgreedPlayer(30));
  const GameRun run = Play(std::string("wait-level started\nwait 1.2\ntap\n") + kSettingsOverPlay +
                                    "dump " + game.File("opened.json") + "\n"
                                    "wait 3\n"
                                    "dump " + game.File("later.json") + "\n"
                                    "click SettingPanel/Root/Close\n"
                                    "wait-level lost 2\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const json openedDump = game.ReadDump("opened.json"), laterDump = game.ReadDump("later.json");
  const json& opened = openedDump.at("level");
  const json& later = laterDump.at("level");
  EXPECT_EQ(opened.at("UseBaconNum"), 1);
  // The piece that flies out of view is not judged lost behind the popup, and no second counts.
  EXPECT_EQ(later.at("piecesLost"), 0);
  EXPECT_EQ(later.at("GameTime"), opened.at("GameTime"));
  // Closed, the level goes on and the piece is lost.
  EXPECT_EQ(run.level().at("piecesLost"), 1);
}

}  // namespace
}  // namespace e2e
