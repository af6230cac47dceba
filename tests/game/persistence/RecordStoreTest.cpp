#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/support/Files.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using testing_support::ReadFile;
using testing_support::WriteFile;

class RecordStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so it needs a writable string, and the
    // changed string is then the folder's path.
    std::string pattern = (fs::temp_directory_path() / "panflip-records-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // A player who got somewhere, as a save document.
  static PlayerInfo Progressed(int level) {
    // Built on the defaults, with only a few fields changed, so the record is complete and can be
    // compared as a whole document.
    PlayerInfo player = PlayerInfo::Default();
    player.WorldInfos[0].CurrentLevel = level;
    player.WorldInfos[0].Currency[0] = 12;
    player.IsAgreePrivacy = true;
    return player;
  }

  fs::path root_;
};

TEST_F(RecordStoreTest, FirstStartCreatesAndWritesTheDefaults) {
  engine::SaveStore store(root_);
  RecordStore records(store);

  const GameInfo game = records.Load<GameInfo>();
  const PlayerInfo player = records.Load<PlayerInfo>();
  // LastLoad speaks of the latest Load only, here that of PlayerInfo.
  EXPECT_EQ(store.LastLoad().outcome, engine::SaveLoadOutcome::Missing);
  EXPECT_EQ(game.ToJson(), GameInfo::Default().ToJson());
  EXPECT_EQ(player.ToJson(), PlayerInfo::Default().ToJson());

  // Written at once, under the type names.
  const json stored = json::parse(ReadFile(root_ / "PlayerInfo.json"));
  EXPECT_EQ(stored["WorldInfos"][0]["Currency"][0], 30);
  // An enumeration key is stored as the text of its number, so the 1000 for Coin stands under "0".
  EXPECT_EQ(stored["WorldInfos"][0]["RewardNum"], (json{{"0", 1000.0}}));
  EXPECT_EQ(stored["WorldInfos"][0]["DayLevelState"], -1);
  EXPECT_EQ(stored["WorldInfos"][0]["SkinInfo"]["WingIndex"], -1);
  EXPECT_EQ(json::parse(ReadFile(root_ / "GameInfo.json"))["Day"], -1);

  // A later start reads them and writes nothing.
  EXPECT_EQ(records.Load<PlayerInfo>().ToJson(), player.ToJson());
  EXPECT_EQ(store.LastLoad().outcome, engine::SaveLoadOutcome::Loaded);
  // A backup would be the sign of a second write over the first document.
  EXPECT_FALSE(fs::exists(root_ / "PlayerInfo.json.bak"));
}

TEST_F(RecordStoreTest, SavedProgressComesBackAtTheNextStart) {
  {
    engine::SaveStore store(root_);
    RecordStore records(store);
    EXPECT_TRUE(records.Save(Progressed(8)));
    // A record can also be saved under a name of its own. The different levels, 8 and 3, show that
    // the two documents do not mix.
    EXPECT_TRUE(records.Save("Slot_2", Progressed(3)));
  }
  // The first store ended with the block above, so the values below can come only from the files.
  engine::SaveStore store(root_);
  RecordStore records(store);
  const PlayerInfo player = records.Load<PlayerInfo>();
  EXPECT_EQ(player.WorldInfos[0].CurrentLevel, 8);
  EXPECT_EQ(player.WorldInfos[0].Currency[0], 12);
  EXPECT_TRUE(player.IsAgreePrivacy);
  EXPECT_EQ(records.Load<PlayerInfo>("Slot_2").WorldInfos[0].CurrentLevel, 3);
}

// A damaged or ill-typed save never costs more than the last write: the backup's progress comes
// back, else the defaults, and the bad document is kept aside and reported.
TEST_F(RecordStoreTest, UnusableSaveFallsBackToTheBackupOrTheDefaults) {
  struct Case {
    const char* name;
    const char* stored;
    const char* reason;
  };
  const Case cases[] = {
      {"truncated", R"({"CurrentWorldId": 1, "WorldInfos": [{"CurrentLevel": 9, "Curr)", "not valid JSON"},
      {"garbage", "\x7f" "ELF\x02\x01", "not valid JSON"},
      {"not an object", R"([{"CurrentLevel": 9}])", "not an object"},
      {"no world", R"({"WorldInfos": []})", "/WorldInfos: the list is empty"},
  };
  for (const Case& c : cases) {
    for (const bool withBackup : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " without backup"));
      fs::remove_all(root_);
      fs::create_directories(root_);
      if (withBackup) WriteFile(root_ / "PlayerInfo.json.bak", Progressed(6).ToJson().dump());
      WriteFile(root_ / "PlayerInfo.json", c.stored);

      engine::SaveStore store(root_);
      RecordStore records(store);
      engine::LogCapture log;
      const PlayerInfo player = records.Load<PlayerInfo>();

      ASSERT_EQ(player.WorldInfos.size(), 1u);
      if (withBackup) {
        EXPECT_EQ(store.LastLoad().outcome, engine::SaveLoadOutcome::FromBackup);
        EXPECT_EQ(player.ToJson(), Progressed(6).ToJson());
      } else {
        EXPECT_EQ(store.LastLoad().outcome, engine::SaveLoadOutcome::Missing);
        EXPECT_EQ(player.ToJson(), PlayerInfo::Default().ToJson());
        // The defaults were written in place of the bad document.
        EXPECT_EQ(json::parse(ReadFile(root_ / "PlayerInfo.json")), PlayerInfo::Default().ToJson());
      }
      ASSERT_EQ(store.LastLoad().setAside.size(), 1u);
      EXPECT_EQ(ReadFile(store.LastLoad().setAside[0]), c.stored);
      bool reported = false;
      for (const engine::LogLine& line : log.Lines()) {
        reported |= line.level == engine::LogLevel::Error && line.text.find("PlayerInfo.json") != std::string::npos &&
                    line.text.find(c.reason) != std::string::npos;
      }
      EXPECT_TRUE(reported);
    }
  }
}

// A value that cannot be read costs only that field: it takes its default, the rest of the
// record is kept (a newer document wins over its backup), the original is kept aside and the
// repaired record is written at once.
TEST_F(RecordStoreTest, WronglyTypedFieldsAreSalvagedOneByOne) {
  struct Case {
    const char* name;
    const char* field;
    const char* value;
    const char* reason;
  };
  const Case cases[] = {
      {"a bool stored as a number", "HasVibrations", "1", "/HasVibrations: expected true or false"},
      {"a map stored as a list", "RewardState", R"(["ShareReward1"])", "/RewardState: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_);
    fs::create_directories(root_);
    json stored = Progressed(8).ToJson();
    stored[c.field] = json::parse(c.value);
    WriteFile(root_ / "PlayerInfo.json.bak", Progressed(6).ToJson().dump());
    WriteFile(root_ / "PlayerInfo.json", stored.dump());

    engine::SaveStore store(root_);
    RecordStore records(store);
    engine::LogCapture log;
    const PlayerInfo player = records.Load<PlayerInfo>();

    EXPECT_EQ(store.LastLoad().outcome, engine::SaveLoadOutcome::Loaded);
    json expected = Progressed(8).ToJson();
    expected[c.field] = PlayerInfo::Default().ToJson()[c.field];
    EXPECT_EQ(player.ToJson(), expected);
    ASSERT_EQ(store.LastLoad().setAside.size(), 1u);
    EXPECT_EQ(json::parse(ReadFile(store.LastLoad().setAside[0])), stored);
    EXPECT_EQ(json::parse(ReadFile(root_ / "PlayerInfo.json")), expected);
    bool reported = false;
    for (const engine::LogLine& line : log.Lines())
      reported |= line.level == engine::LogLevel::Warning && line.text.find(c.reason) != std::string::npos;
    EXPECT_TRUE(reported);
  }
}

TEST_F(RecordStoreTest, UnwritableFolderReportsFailureAndStillGivesDefaults) {
  // A plain file where the folder should be makes creation fail even for a user whom file
  // permissions would not stop.
  WriteFile(root_ / "taken", "x");
  engine::SaveStore store(root_ / "taken");
  RecordStore records(store);
  engine::LogCapture log;
  EXPECT_FALSE(records.Save(Progressed(4)));
  // There is nothing to read and the defaults cannot be written either, but the caller must still
  // get them.
  const GameInfo game = records.Load<GameInfo>();
  EXPECT_EQ(game.Day, -1);
  // The message names GameInfo, so the failed save of the player above is not counted. The one
  // match comes from Load trying to write the defaults.
  EXPECT_EQ(log.Count("Save \"GameInfo\" failed: cannot create the save folder \"" + (root_ / "taken").string() +
                      "\": Not a directory"),
            1);
}

}  // namespace
}  // namespace game
