// Sessions recorded with --record and played back with --replay through the real executable: a
// faithful replay ends in the same game as the recorded run, a recording that was tampered with
// is caught where it parts from the game, and one made against other content refuses to play.

#include <functional>
#include <sstream>

#include "tests/e2e/GameProcess.h"

namespace e2e {
namespace {

// The log of a run, without the lines about recording or replaying it.
std::vector<std::string> GameLog(const json& dump) {
  std::vector<std::string> lines;
  for (const json& l : dump.at("log")) {
    const std::string text = l.at("text").get<std::string>();
    if (text.find("record") == std::string::npos && text.find("replay") == std::string::npos)
      lines.push_back(l.at("level").get<std::string>() + ": " + text);
  }
  return lines;
}

void ExpectSameGame(const GameRun& recorded, const GameRun& replayed) {
  ASSERT_TRUE(recorded.dump.is_object());
  ASSERT_TRUE(replayed.dump.is_object()) << replayed.Describe();
  for (const char* part : {"scene", "panels", "records", "level", "events"})
    EXPECT_EQ(recorded.dump.at(part), replayed.dump.at(part)) << part;
  EXPECT_EQ(GameLog(recorded.dump), GameLog(replayed.dump));
}

// `text` with the first line that `edit` changes (it returns true) changed.
std::string EditFirst(const std::string& text, const std::function<bool(std::string& line)>& edit) {
  std::istringstream in(text);
  std::string out, line;
  bool done = false;
  while (std::getline(in, line)) {
    if (!done) done = edit(line);
    out += line + "\n";
  }
  EXPECT_TRUE(done) << "nothing to edit";
  return out;
}

uint64_t FrameOf(const std::string& line) { return std::stoull(line.substr(0, line.find(' '))); }

TEST(E2EReplay, AFirstStartWithAWonLevelAPaidAdvertisementAndTheNextLevelReplaysExactly) {
  GameProcess game;
  const std::string recording = game.File("first-start.replay");
  const GameRun recorded = game.Run(
      "wait-panel PrivacyPanel\n"
      "click PrivacyPanel/Root/Yes\n"
      "wait-panel MainPanel\n"
      "click MainPanel/Root/Middle/Start\n" +
          std::string(kCloseLevelCard) + kWinMapOne +
          "wait-panel FinishPanel 2\n"
          "ad watch\n"
          "click FinishPanel/Root/ADButton\n" +
          kUntilPaid + "click FinishPanel/Root/Next\n" + kCloseLevelCard + "wait-level started\nwait 1\n",
      {"--record", recording});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.Describe();
  ASSERT_EQ(recorded.level().at("currentLevel"), 2) << "the session did not reach level 2";
  EXPECT_EQ(recorded.bacon(), 59);
  const std::string text = testing_support::ReadFile(recording);
  EXPECT_NE(text.find(" PrivacyPanel/Root/Yes\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" key-down Space\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" ad watched "), std::string::npos) << text;

  // Played back from the same empty save folder (its own), it ends in the same game.
  const GameRun replayed = game.Replay(recording);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.Describe();
  ExpectSameGame(recorded, replayed);
  EXPECT_TRUE(replayed.Logged("matched the recording")) << replayed.Describe();

  // Tampered with, it is caught where it parts from the game.
  std::string hashLine;
  const std::string lateKey = EditFirst(text, [](std::string& line) {
    const size_t at = line.find(" key-down Space");
    if (at == std::string::npos) return false;
    line = std::to_string(FrameOf(line) + 1) + line.substr(at);
    return true;
  });
  const std::string editedHash = EditFirst(text, [&](std::string& line) {
    if (line.find(" hash ") == std::string::npos || line.find(" hash 0000000000000000") != std::string::npos)
      return false;
    hashLine = line;
    line.replace(line.find(" hash ") + 6, 16, "0123456789abcdef");
    return true;
  });
  const std::string otherPress = EditFirst(text, [](std::string& line) {
    const size_t at = line.find("PrivacyPanel/Root/Yes");
    if (at == std::string::npos) return false;
    line.replace(at, 21, "PrivacyPanel/Root/No");
    return true;
  });
  const uint64_t keyFrame = FrameOf(text.substr(text.rfind('\n', text.find(" key-down Space")) + 1));
  const uint64_t nextCheck = (keyFrame / 60 + 1) * 60;
  const uint64_t hashFrame = FrameOf(hashLine);
  const std::string recordedHash = hashLine.substr(hashLine.find(" hash ") + 6, 16);
  struct Case {
    const char* name;
    std::string recording;
    std::string message;
  };
  const Case cases[] = {
      {"a press a frame late", lateKey,
       "replay diverged at frame " + std::to_string(nextCheck) + " (game second " + std::to_string(nextCheck / 60) +
           "): physics hash "},
      {"an edited hash", editedHash,
       "replay diverged at frame " + std::to_string(hashFrame) + " (game second " + std::to_string(hashFrame / 60) +
           "): physics hash " + recordedHash + ", recorded 0123456789abcdef"},
      {"a press recorded elsewhere", otherPress, "landed on PrivacyPanel/Root/Yes, recorded PrivacyPanel/Root/No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::WriteFile(game.File("edited.replay"), c.recording);
    const GameRun run = game.Replay(game.File("edited.replay"));
    EXPECT_EQ(run.exitCode, 4) << run.Describe();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << "\n" << run.Describe();
    // It stops there, and the dump shows where.
    ASSERT_TRUE(run.dump.is_object()) << run.Describe();
    EXPECT_TRUE(run.Logged(c.message));
  }
}

TEST(E2EReplay, ARecordingAgainstOtherContentRefusesToPlayUnlessToldTo) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(30));
  const std::string recording = game.File("home.replay");
  const GameRun recorded = game.Run("wait-panel MainPanel\nwait 2\n", {"--record", recording});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.Describe();
  const std::string other = EditFirst(testing_support::ReadFile(recording), [](std::string& line) {
    if (!line.starts_with("content ")) return false;
    line = "content 0123456789abcdef";
    return true;
  });
  testing_support::WriteFile(game.File("other.replay"), other);

  const GameRun refused = game.Replay(game.File("other.replay"));
  EXPECT_EQ(refused.exitCode, 5) << refused.Describe();
  EXPECT_NE(refused.err.find("was recorded by game " PANFLIP_VERSION " with content 0123456789abcdef"),
            std::string::npos)
      << refused.Describe();
  EXPECT_NE(refused.err.find("Recorded with other content, it would not play the same"), std::string::npos)
      << refused.Describe();
  EXPECT_TRUE(refused.dump.is_null()) << "nothing was played";

  // The content is in fact the same here: told to play anyway, it matches.
  const GameRun anyway = game.Replay(game.File("other.replay"), {"--replay-anyway"});
  EXPECT_EQ(anyway.exitCode, 0) << anyway.Describe();
  EXPECT_TRUE(anyway.Logged("playing it anyway"));
  ExpectSameGame(recorded, anyway);
}

TEST(E2EReplay, LostPiecesAndAdvertisementsEndedEveryWayReplayFromTheSaveTheRecordingStartedWith) {
  ContentWithMaps content;
  content.AddMap(kLosingMapID, kLosingMap);
  GameProcess game;
  game.content = content.str();
  game.WritePlayer(AgreedPlayer(1));
  const std::string recording = game.File("lost.replay");
  const GameRun recorded = game.Run(std::string(kCloseLevelCard) + "wait-level started\n" + LoseOnePiece(true) +
                                        "wait-panel BaconEmptyPanel 1\n"
                                        "ad close\nclick BaconEmptyPanel/Root/ADButton\nwait 2\n"
                                        "ad fail\nclick BaconEmptyPanel/Root/ADButton\nwait 2\n"
                                        "ad watch\nclick BaconEmptyPanel/Root/ADButton\n" +
                                        kUntilPaid + "wait 1\ntap\nwait 1\n",
                                    {"--test-level", std::to_string(kLosingMapID), "--record", recording});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.Describe();
  EXPECT_EQ(recorded.bacon(), 29);
  EXPECT_GE(recorded.level().at("piecesLost").get<int>(), 1);
  const std::string text = testing_support::ReadFile(recording);
  for (const char* part :
       {"\ntest-level 900\n", "\nsave PlayerInfo.json {", " ad closed ", " ad failed ", " ad watched "})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  const json savedBefore = game.SavedPlayer();

  const GameRun replayed = game.Replay(recording);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.Describe();
  ExpectSameGame(recorded, replayed);
  // The replay played in a save folder of its own: the recorded run's saves are as they were.
  EXPECT_EQ(game.SavedPlayer(), savedBefore);

  // It never lays its saves over a folder that holds anything.
  const GameRun refused = game.Replay(recording, {"--save-dir", game.saveDir().string()});
  EXPECT_EQ(refused.exitCode, 2) << refused.Describe();
  EXPECT_NE(refused.err.find("is not empty"), std::string::npos) << refused.Describe();
  EXPECT_EQ(game.SavedPlayer(), savedBefore);
}

}  // namespace
TEST(E2EReplay, TheCanvasSizeIsChosenOnTheCommandLineAndTheRecordingKeepsIt) {
  GameProcess game;
  game.WritePlayer(AgreedPlayer(30));
  const std::string recording = game.File("large.replay");
  // The presses on the home screen and the level card land at that size's own places.
  const GameRun recorded = game.Run("click MainPanel/Root/Middle/Start\n" + std::string(kCloseLevelCard) +
                                        "wait-level started\n",
                                    {"--size", "1080x2340", "--record", recording});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.Describe();
  EXPECT_NE(testing_support::ReadFile(recording).find("\nsize 1080 2340\n"), std::string::npos);
  ExpectSameGame(recorded, game.Replay(recording));

  for (const char* bad : {"1080", "1080x", "x2340", "0x100", "100x-5", "9000x100", "12ax40", "100x100x3"}) {
    const GameRun refused = game.Run("", {"--size", bad});
    EXPECT_EQ(refused.exitCode, 2) << bad;
    EXPECT_NE(refused.err.find("--size: expected WIDTHxHEIGHT"), std::string::npos) << bad << ": " << refused.err;
  }
  const GameRun replayed = game.Replay(recording, {"--size", "450x975"});
  EXPECT_EQ(replayed.exitCode, 2);
  EXPECT_NE(replayed.err.find("--size cannot be given with it"), std::string::npos) << replayed.err;
}

}  // namespace e2e
