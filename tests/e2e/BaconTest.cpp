// Bacon through the real game: what a piece costs, what a lost piece brings, the empty-bacon
// popup, and the bacon that rewarded advertisements pay (or do not pay).

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

using E2EBaconOnTheLosingMap = OnTheLosingMap;

TEST_F(E2EBaconOnTheLosingMap, EveryPieceLetGoCostsOneBaconAndALostPieceBringsTheNextOne) {
  game.WritePlayer(AgreedPlayer(30));
  const GameRun run = Play("wait-level started\n" + LoseOnePiece(true) + "dump " + game.File("lost.json") +
                           "\nwait 2\ntap\nwait 0.1\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const json lost = game.ReadDump("lost.json");
  EXPECT_EQ(lost.at("level").at("piecesLost"), 1);
  EXPECT_EQ(lost.at("level").at("UseBaconNum"), 1);

  // The hand came back with a new piece, and letting it go cost the next bacon.
  EXPECT_EQ(run.level().at("map"), kLosingMapID);
  EXPECT_EQ(run.level().at("UseBaconNum"), 2);
  EXPECT_GE(run.level().at("piecesLost").get<int>(), 1);
  EXPECT_EQ(run.bacon(), 28);
  EXPECT_EQ(run.world().at("ConsumeBaconNum"), 2);
  EXPECT_EQ(run.world().at("PlayNum"), 0);  // lost pieces finish no game
  EXPECT_FALSE(run.PanelOpen("BaconEmptyPanel"));
  // What was spent is saved.
  EXPECT_EQ(game.SavedPlayer().at("WorldInfos").at(0).at("Currency").at(0), 28);
}

TEST_F(E2EBaconOnTheLosingMap, LosingThePieceThatTookTheLastBaconOffersBaconForAnAdvertisement) {
  game.WritePlayer(AgreedPlayer(1));
  const GameRun run = Play("wait-level started\n" + LoseOnePiece(true) +
                           "wait-panel BaconEmptyPanel 1\n"
                           // Declined: nothing is paid and the offer stays.
                           "ad close\n"
                           "click BaconEmptyPanel/Root/ADButton\n"
                           "wait 2\n"
                           "dump " + game.File("declined.json") + "\n"
                           "ad watch\n"
                           "click BaconEmptyPanel/Root/ADButton\n" +
                           kUntilPaid);
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const json declined = game.ReadDump("declined.json");
  EXPECT_EQ(declined.at("records").at("PlayerInfo").at("WorldInfos").at(0).at("Currency").at(0), 0);
  EXPECT_EQ(GameRun::TopPanel(declined), "BaconEmptyPanel");

  // Watched to the end: 30 bacon, the popup gone, the player still in the level.
  EXPECT_EQ(run.bacon(), 30);
  EXPECT_FALSE(run.PanelOpen("BaconEmptyPanel"));
  EXPECT_EQ(run.dump.at("scene"), "MainScene");
  ASSERT_EQ(run.Events("adsuccess").size(), 1u);
  EXPECT_EQ(run.Events("adsuccess")[0].at("params").at("placement"), "freebacon");
  EXPECT_EQ(game.SavedPlayer().at("WorldInfos").at(0).at("Currency").at(0), 30);
}

TEST(E2EBacon, TheBaconBoxPaysThirtyOnlyForAWatchedAdvertisement) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(5));
  auto attempt = [&](const char* outcome, const std::string& dumpName) {
    return std::string("ad ") + outcome + "\nclick BaconBoxPanel/Root/ADButton\nwait 0.6\n" +
           "dump " + game.File("early-" + dumpName) + "\nwait 1.9\n" + "dump " + game.File(dumpName) + "\n";
  };
  const GameRun run = game.Run("click MainPanel/Currency/Currency1\n"
                               "wait-panel BaconBoxPanel\n" +
                               attempt("close", "closed.json") + attempt("fail", "failed.json") +
                               "ad watch\nclick BaconBoxPanel/Root/ADButton\n" + kUntilPaid);
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  for (const char* name : {"closed.json", "failed.json"}) {
    SCOPED_TRACE(name);
    const json d = game.ReadDump(name);
    EXPECT_EQ(d.at("records").at("PlayerInfo").at("WorldInfos").at(0).at("Currency").at(0), 5);
    EXPECT_EQ(GameRun::TopPanel(d), "BaconBoxPanel");
  }
  // An advertisement that could not play says so in a toast; one closed early needs no words.
  EXPECT_FALSE(GameRun::PanelOpen(game.ReadDump("early-closed.json"), "TipPanel"));
  EXPECT_EQ(GameRun::TopPanel(game.ReadDump("early-failed.json")), "TipPanel");
  EXPECT_EQ(run.bacon(), 35);
  EXPECT_FALSE(run.PanelOpen("BaconBoxPanel"));
  ASSERT_EQ(run.Events("adfailure").size(), 2u);
  EXPECT_EQ(run.Events("adfailure")[0].at("params").at("placement"), "baconbox");
  EXPECT_EQ(run.Events("adsuccess").size(), 1u);
  EXPECT_EQ(game.SavedPlayer().at("WorldInfos").at(0).at("Currency").at(0), 35);
}

TEST(E2EBacon, WithoutBaconNoLevelStartsAndWithoutAnAdvertisementTheOfferCannotBeTaken) {
  GameProcess game;
  game.ads = "video=1,fill=0";
  game.WritePlayer(AgreedPlayer(0));
  const GameRun run = game.Run("click MainPanel/Root/Middle/Start\n"
                               "wait-panel BaconEmptyPanel 1\n"
                               "dump " + game.File("offer.json") + "\n"
                               "click BaconEmptyPanel/Root/ADButton 2\n");
  const json offer = game.ReadDump("offer.json");
  EXPECT_EQ(offer.at("scene"), "ReadyScene");
  EXPECT_EQ(GameRun::TopPanel(offer), "BaconEmptyPanel");
  // No advertisement ever loads, so its button stays greyed out and takes no press.
  EXPECT_EQ(run.exitCode, 3) << run.Describe();
  EXPECT_NE(run.err.find("BaconEmptyPanel/Root/ADButton is not interactable"), std::string::npos) << run.err;
  EXPECT_EQ(run.bacon(), 0);
  EXPECT_TRUE(run.Events("adclick").empty());
}

}  // namespace
}  // namespace e2e
