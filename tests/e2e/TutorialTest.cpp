// The first-play tutorial through the real executable: a new player's first level shows how to
// play and is won through it exactly as without it; it shows once, also when the game is left
// midway; the skip control ends it at once; a recorded session never shows it.

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

// Agreed to the terms and nothing else yet. (Fields a record leaves out read as false.)
const json kNewPlayer = {{"IsAgreePrivacy", true}, {"ShowNewTutorial", true}};

// Level 1 from the home screen, with dumps while the tentacle brings the bacon and once it has
// been let go; the presses are kWinMapOne's.
std::string PlayLevelOne(GameProcess& game) {
  return "click MainPanel/Root/Middle/Start\n" + std::string(kCloseLevelCard) +
         "wait-level started\n"
         "wait 1\n"
         "dump " + game.File("bringing.json") + "\n"
         "wait 1.8\n"
         "press\nwait 0.3\nrelease\n"
         "wait 1.5\n"
         "dump " + game.File("let-go.json") + "\n"
         "wait 1.5\n"
         "press\nwait 0.3\nrelease\n"
         "wait-level won 20\n"
         "wait-panel FinishPanel 2\n";
}

TEST(E2ETutorial, ANewPlayersFirstLevelShowsHowToPlayAndIsWonThroughItAsWithout) {
  GameProcess game;
  game.WritePlayer(kNewPlayer);
  const GameRun run = game.Run(PlayLevelOne(game));
  ASSERT_EQ(run.exitCode, 0) << run.Describe();

  // The spotlight on the tentacle, then on the pan, each over the running level.
  for (const char* stage : {"bringing.json", "let-go.json"}) {
    const json dump = game.ReadDump(stage);
    EXPECT_EQ(GameRun::TopPanel(dump), "TutorialPanel") << stage;
    EXPECT_TRUE(GameRun::ShowsButton(dump, "TutorialPanel/Skip")) << stage;
  }
  EXPECT_EQ(game.ReadDump("let-go.json").at("level").at("UseBaconNum"), 1);

  // Won: the overlay is gone and the record says the tutorial was seen.
  EXPECT_TRUE(run.level().at("won").get<bool>());
  EXPECT_FALSE(run.PanelOpen("TutorialPanel"));
  EXPECT_EQ(run.dump.at("records").at("PlayerInfo").at("ShowNewTutorial"), false);
  ASSERT_TRUE(game.SavedPlayer().is_object());
  EXPECT_EQ(game.SavedPlayer().at("ShowNewTutorial"), false);

  // The same presses from a player who has seen it win the level the same way.
  GameProcess seen;
  seen.WritePlayer({{"IsAgreePrivacy", true}, {"ShowNewTutorial", false}});
  const GameRun without = seen.Run(PlayLevelOne(seen));
  ASSERT_EQ(without.exitCode, 0) << without.Describe();
  EXPECT_FALSE(GameRun::PanelOpen(seen.ReadDump("bringing.json"), "TutorialPanel"));
  EXPECT_EQ(run.level(), without.level());
  EXPECT_EQ(run.bacon(), without.bacon());
}

TEST(E2ETutorial, ItShowsOnceAlsoWhenTheGameIsLeftMidwayAndSkipEndsItAtOnce) {
  GameProcess game;
  game.WritePlayer(kNewPlayer);
  const std::string toLevel = "click MainPanel/Root/Middle/Start\n" + std::string(kCloseLevelCard) + "wait-level started\nwait 1\n";
  const GameRun left = game.Run(toLevel);
  ASSERT_EQ(left.exitCode, 0) << left.Describe();
  EXPECT_TRUE(left.PanelOpen("TutorialPanel"));
  ASSERT_TRUE(game.SavedPlayer().is_object());
  EXPECT_EQ(game.SavedPlayer().at("ShowNewTutorial"), false);

  const GameRun again = game.Run(toLevel);
  ASSERT_EQ(again.exitCode, 0) << again.Describe();
  EXPECT_FALSE(again.PanelOpen("TutorialPanel"));

  // A player who already knows: one press on the skip control, and the level plays on.
  GameProcess knows;
  knows.WritePlayer(kNewPlayer);
  const GameRun skipped = knows.Run(toLevel + "click TutorialPanel/Skip\nwait 0.5\ndump " + knows.File("skipped.json") +
                                    "\n" + "press\nwait 0.3\nrelease\nwait 3\npress\nwait 0.3\nrelease\nwait-level won 20\n");
  ASSERT_EQ(skipped.exitCode, 0) << skipped.Describe();
  EXPECT_FALSE(GameRun::PanelOpen(knows.ReadDump("skipped.json"), "TutorialPanel"));
  EXPECT_EQ(knows.SavedPlayer().at("ShowNewTutorial"), false);
}

TEST(E2ETutorial, ARecordedSessionOrADevelopersTestMapNeverShowsIt) {
  GameProcess game;
  game.WritePlayer(kNewPlayer);
  const GameRun recorded =
      game.Run("click MainPanel/Root/Middle/Start\n" + std::string(kCloseLevelCard) + "wait-level started\nwait 1\n",
               {"--record", game.File("session.replay")});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.Describe();
  EXPECT_FALSE(recorded.PanelOpen("TutorialPanel"));
  EXPECT_EQ(recorded.dump.at("records").at("PlayerInfo").at("ShowNewTutorial"), true);

  GameProcess developer;
  developer.WritePlayer(kNewPlayer);
  const GameRun testMap = developer.Run(std::string(kCloseLevelCard) + "wait-level started\nwait 1\n", {"--test-level", "2"});
  ASSERT_EQ(testMap.exitCode, 0) << testMap.Describe();
  EXPECT_EQ(testMap.level().at("map"), 2);
  EXPECT_FALSE(testMap.PanelOpen("TutorialPanel"));
}

}  // namespace
}  // namespace e2e
