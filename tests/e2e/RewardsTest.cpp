// The home screen's reward layer through the real game, from a fresh start: the share ladder,
// the New Year ladder and the daily tasks, each reached from its home entry, and the finish
// screen's clip of the level just won.

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/render/AnimatedWebp.h"
#include "tests/e2e/GameProcess.h"
#include "tests/support/Files.h"

namespace e2e {
namespace {

const json& World(const json& dump) { return dump.at("records").at("PlayerInfo").at("WorldInfos").at(0); }
const json& Rewards(const json& dump) { return dump.at("records").at("PlayerInfo").at("RewardState"); }
// Whether a shown button takes presses; null when it is not shown.
json ButtonState(const json& dump, const std::string& panel, const std::string& path) {
  for (const json& p : dump.at("panels"))
    if (p.at("name") == panel && p.at("buttons").contains(path)) return p.at("buttons").at(path);
  return nullptr;
}

TEST(E2ERewards, EachHomeEntryOpensItsScreenAndAShareReachesAnEntryThatPaysOnce) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(10));
  const std::string entry = "SharePanel/Root/FreeList/ShareRewardItem/UnLock/Get";
  const GameRun run = game.Run("click MainPanel/Root/Middle/Task\n"
                               "wait-panel DayTaskPanel\n"
                               "click DayTaskPanel/Root/Close\n"
                               "click MainPanel/Root/Middle/Year\n"
                               "wait-panel YearPanel\n"
                               "click YearPanel/Root/Close\n"
                               "click MainPanel/Root/Middle/Share\n"
                               "wait-panel SharePanel\n"
                               "dump " + game.File("before.json") + "\n"
                               "click SharePanel/Root/Share\n"
                               "wait 2.5\n"
                               "click " + entry + "\n"
                               "wait 2\n"
                               "dump " + game.File("paid.json") + "\n"
                               "click SharePanel/Root/Close\n"
                               "click MainPanel/Root/Middle/Share\n"
                               "wait 1\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const json before = game.ReadDump("before.json");
  EXPECT_FALSE(GameRun::ShowsButton(before, entry)) << "locked before today's first share";

  const json paid = game.ReadDump("paid.json");
  EXPECT_EQ(World(paid).at("DayShareNum"), 1);
  EXPECT_EQ(World(paid).at("Currency").at(0), 30);
  EXPECT_EQ(Rewards(paid).at("ShareReward1"), true);
  ASSERT_EQ(run.Events("share").size(), 1u);
  EXPECT_EQ(run.Events("share")[0].at("params").at("number"), "1");
  // Opened again, the entry is collected: no button, nothing more paid.
  EXPECT_FALSE(run.ShowsButton(entry));
  EXPECT_EQ(game.SavedPlayer().at("WorldInfos").at(0).at("Currency").at(0), 30);
}

TEST(E2ERewards, ANewYearRowReachedByBaconSpentPaysItsFreeReward) {
  GameProcess game;
  json player = AgreedPlayer(5);
  player["WorldInfos"][0]["ConsumeBaconNum"] = 10;  // the first step's threshold
  game.WritePlayer(player);
  const std::string row = "YearPanel/Root/Scroll View/Viewport/Content/FirstProgressItem";
  const GameRun run = game.Run("click MainPanel/Root/Middle/Year\n"
                               "wait-panel YearPanel\n"
                               "click \"" + row + "/FreeRewardItem/UnLock/Get\"\n"
                               "wait 2\n"
                               "dump " + game.File("paid.json") + "\n"
                               "click YearPanel/Root/Close\n"
                               "wait 0.5\n");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const json paid = game.ReadDump("paid.json");
  EXPECT_EQ(World(paid).at("Currency").at(0), 15);
  EXPECT_EQ(Rewards(paid).at("YearNormalReward1"), true);
  EXPECT_FALSE(GameRun::ShowsButton(paid, row + "/FreeRewardItem/UnLock/Get"));
  EXPECT_TRUE(GameRun::ShowsButton(paid, row + "/ADRewardItem/UnLock/ADButton")) << "the advertisement reward is still there";
  EXPECT_EQ(run.dump.at("scene"), "ReadyScene");
}

TEST(E2ERewards, WinningAMainLevelAdvancesItsDailyTaskWhichThenPaysAndAClipOfTheWinIsSaved) {
  GameProcess game;
  json player = AgreedPlayer(30);
  // Two main levels already won today (the first start is game day 1).
  player["dayTaskInfo"] = {{"GameDay", 1}, {"Tasks", json::array({{{"Id", 1}, {"Progress", 2}}})}};
  game.WritePlayer(player);
  const std::filesystem::path pictures = game.File("Pictures");
  ASSERT_EQ(setenv("XDG_PICTURES_DIR", pictures.c_str(), 1), 0);
  const GameRun run = game.Run(std::string("click MainPanel/Root/Middle/Start\n") + kCloseLevelCard + kWinMapOne +
                               "wait-panel FinishPanel 2\n"
                               "click FinishPanel/Root/ShareVideo\n"
                               "wait 0.5\n"
                               "dump " + game.File("rendering.json") + "\n"
                               // On to the next level at once: the clip is finished all the same.
                               "click FinishPanel/Root/Next\n"
                               "wait-panel InfoPanel\n"
                               "click InfoPanel/Root/Close 5\n"
                               "wait-clip 120\n"
                               "wait 1\n"
                               "dump " + game.File("next.json") + "\n");
  unsetenv("XDG_PICTURES_DIR");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();

  // The task counted the win.
  const json won = game.ReadDump("next.json");
  const json& tasks = won.at("records").at("PlayerInfo").at("dayTaskInfo").at("Tasks");
  EXPECT_EQ(tasks.at(0).at("Progress"), 3);
  EXPECT_EQ(tasks.at(0).at("IsGetReward"), false);

  // The clip button said it was busy, then the clip was there: the whole toss at 24 frames a
  // second, under 5 MB, its path on the clipboard.
  const json rendering = game.ReadDump("rendering.json");
  EXPECT_EQ(ButtonState(rendering, "FinishPanel", "Root/ShareVideo"), false) << "no second clip while one is made";
  const std::filesystem::path folder = pictures / "Pan Flip";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << run.Describe();
  std::vector<std::filesystem::path> clips;
  for (const auto& file : std::filesystem::directory_iterator(folder)) clips.push_back(file.path());
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].extension(), ".webp");
  const std::string bytes = testing_support::ReadFile(clips[0]);
  EXPECT_LT(bytes.size(), 5'000'000u);
  const auto info = engine::InspectAnimatedWebp(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->width * 2340, info->height * 1080);
  // GameTime counts the ticks of the game's whole-second clock between the card's close and the
  // win, so it lies within a second either side of the real time; the clip runs on to a second
  // after the win.
  const int gameTime = rendering.at("level").at("GameTime");
  EXPECT_NEAR(info->durationMs / 1000.0, gameTime + 1, 1.0);
  EXPECT_GE(info->frames, 24 * gameTime / 2) << "frames that did not change are merged, the rest are there";
  const bool logged = std::any_of(won.at("log").begin(), won.at("log").end(), [&](const json& line) {
    return line.at("text") == "clip: saved " + clips[0].string();
  });
  EXPECT_TRUE(logged);

  // Collected from the home screen's task list once back home: paid once.
  const GameRun home = game.Run("click MainPanel/Root/Middle/Task\n"
                                "wait-panel DayTaskPanel\n"
                                "click DayTaskPanel/Root/DayTaskItem/Get\n"
                                "wait 2\n"
                                "dump " + game.File("collected.json") + "\n");
  ASSERT_EQ(home.exitCode, 0) << home.Describe();
  const json collected = game.ReadDump("collected.json");
  const int baconBefore = game.ReadDump("next.json").at("records").at("PlayerInfo").at("WorldInfos").at(0).at("Currency").at(0);
  EXPECT_EQ(World(collected).at("Currency").at(0), baconBefore + 10);
  EXPECT_EQ(collected.at("records").at("PlayerInfo").at("dayTaskInfo").at("Tasks").at(0).at("IsGetReward"), true);
}

TEST(E2ERewards, QuittingWhileAClipIsMadeStopsItsHelperAndLeavesNoFile) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(30));
  const std::filesystem::path pictures = game.File("Pictures");
  ASSERT_EQ(setenv("XDG_PICTURES_DIR", pictures.c_str(), 1), 0);
  const auto started = std::chrono::steady_clock::now();
  const GameRun run = game.Run(std::string("click MainPanel/Root/Middle/Start\n") + kCloseLevelCard + kWinMapOne +
                               "wait-panel FinishPanel 2\n"
                               "click FinishPanel/Root/ShareVideo\n"
                               "quit\n");
  unsetenv("XDG_PICTURES_DIR");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "the quit did not wait for the clip";
  EXPECT_NE(run.err.find("the clip being made was stopped"), std::string::npos) << run.err;
  ASSERT_TRUE(std::filesystem::is_directory(pictures / "Pan Flip"));
  EXPECT_TRUE(std::filesystem::is_empty(pictures / "Pan Flip")) << "no clip, and no part of one";
}

TEST(E2ERewards, TheClipHelperRefusesATapeItCannotPlayFaithfully) {
  GameProcess game;
  const std::string out = game.File("clip.webp");
  struct Case {
    const char* tape;
    int exitCode;
    const char* says;
  };
  // Six frames of map 1 "won" on the last, with a physics state no replay reaches.
  const std::string steps = "steps 0.016666668 0.016666668 0.016666668 0.016666668 0.016666668 0.016666668\n";
  for (const Case& c : {Case{"not a tape\n", 2, "not a level tape"},
                        Case{"panflip-level-tape 1\nmap 1\nstart 0\nwon -1\n", 2, "the card's close is not on the tape"},
                        Case{"panflip-level-tape 1\nmap 1\nstart 0\nwon 5\nhash 0000000000000001\n", 4,
                             "the replay parted from the tape"}}) {
    SCOPED_TRACE(c.tape);
    const std::string tape = game.File("level.tape");
    testing_support::WriteFile(tape, std::string(c.tape) + (c.exitCode == 4 ? steps : ""));
    const GameRun run = GameProcess::Exec({"--render-clip", tape, "--clip-out", out}, game.File("helper"));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.Describe();
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << "no clip, and no half-written one";
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
  }
}

}  // namespace
}  // namespace e2e
