// The skip help a level offers, through the real game: on the newest level, the skip button after
// the 10th lost piece and the skip offer after the 30th.

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

TEST(E2EInLevelScreens, TheNewestLevelOffersTheSkipButtonAtTheTenthPieceAndTheSkipOfferAtTheThirtieth) {
  ContentWithMaps content;
  content.AddMap(kLosingMapID, kLosingMap);
  GameProcess game;
  game.content = content.str();
  // Bacon for every piece: at 0 the empty-bacon popup would come instead of the skip offer.
  game.WritePlayer(AgreedPlayer(100));
  std::string script = std::string(kCloseLevelCard) + "wait-level started\n";
  auto loseUpTo = [&, lost = 0](int pieces) mutable {
    for (; lost < pieces; ++lost) script += LoseOnePiece(lost == 0);
  };
  loseUpTo(9);
  script += "dump " + game.File("9.json") + "\n";
  loseUpTo(10);
  script += "dump " + game.File("10.json") + "\n";
  // Declining the skip's advertisement changes nothing (the hand is on its way back meanwhile).
  script += "ad close\nclick GamePanel/Root/Skip\nwait 3\ndump " + game.File("declined.json") + "\n";
  loseUpTo(29);
  script += "dump " + game.File("29.json") + "\n";
  loseUpTo(30);
  script += "wait-panel SkipPanel 1\n"
            "ad fail\nclick SkipPanel/Root/ADButton\nwait 3\n"
            "dump " + game.File("failed.json") + "\n"
            "ad watch\nclick SkipPanel/Root/ADButton\n"
            "wait-panel InfoPanel\n";
  const GameRun run = game.Run(script, {"--test-level", std::to_string(kLosingMapID)});
  ASSERT_EQ(run.exitCode, 0) << run.Describe();

  const json nine = game.ReadDump("9.json"), ten = game.ReadDump("10.json");
  EXPECT_EQ(nine.at("level").at("piecesLost"), 9);
  EXPECT_FALSE(GameRun::ShowsButton(nine, "GamePanel/Root/Skip"));
  EXPECT_EQ(ten.at("level").at("piecesLost"), 10);
  EXPECT_TRUE(GameRun::ShowsButton(ten, "GamePanel/Root/Skip"));
  EXPECT_FALSE(GameRun::PanelOpen(ten, "SkipPanel"));

  const json declined = game.ReadDump("declined.json");
  EXPECT_EQ(declined.at("level").at("currentLevel"), 1);
  EXPECT_EQ(declined.at("level").at("piecesLost"), 10);
  EXPECT_EQ(declined.at("scene"), "MainScene");

  // The offer comes with the 30th piece, not before; a failed advertisement keeps it open.
  const json twentyNine = game.ReadDump("29.json"), failed = game.ReadDump("failed.json");
  EXPECT_FALSE(GameRun::PanelOpen(twentyNine, "SkipPanel"));
  EXPECT_EQ(failed.at("level").at("piecesLost"), 30);
  EXPECT_EQ(GameRun::TopPanel(failed), "SkipPanel");
  EXPECT_EQ(failed.at("level").at("currentLevel"), 1);

  // Watched: level 2, a new level scene with its card.
  EXPECT_EQ(run.level().at("currentLevel"), 2);
  EXPECT_EQ(run.level().at("maxLevel"), 2);
  EXPECT_EQ(run.level().at("UseBaconNum"), 0);
  EXPECT_FALSE(run.PanelOpen("SkipPanel"));
  std::vector<std::string> unpaid;
  for (const json& e : run.Events("adfailure")) unpaid.push_back(e.at("params").at("placement"));
  EXPECT_EQ(unpaid, (std::vector<std::string>{"skip", "skiptip"}));
  const std::vector<json> paid = run.Events("adsuccess");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].at("params").at("placement"), "skiptip");
  EXPECT_EQ(game.SavedPlayer().at("WorldInfos").at(0).at("CurrentLevel"), 2);
}

}  // namespace
}  // namespace e2e
