#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/support/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using testing_support::ReadFile;
using testing_support::WriteFile;

// The parts must all appear in one line of exactly this level; parts spread over several lines do
// not count.
bool LogHas(const LogCapture& log, LogLevel level, std::initializer_list<std::string> parts) {
  for (const LogLine& line : log.Lines()) {
    if (line.level != level) continue;
    if (std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return line.text.find(p) != std::string::npos; }))
      return true;
  }
  return false;
}

class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "panflip-savestore-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string, and
    // it holds the real path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The store gets a subfolder rather than the root, so a test can notice files written beside
    // it.
    folder_ = root_ / "save";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path File(std::string_view name) const { return folder_ / std::string(name); }

  // Sorted because directory iteration has no fixed order. A missing folder gives an empty list,
  // where the iterator would throw.
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    if (!fs::exists(folder_)) return names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  fs::path folder_;
};

TEST_F(SaveStoreTest, SaveReplacesAtomicallyAndKeepsThePreviousVersion) {
  SaveStore store(folder_ / "nested");  // created on the first save
  EXPECT_FALSE(store.Has("GameInfo"));
  EXPECT_FALSE(store.Load("GameInfo").has_value());
  EXPECT_EQ(store.LastLoad().outcome, SaveLoadOutcome::Missing);

  ASSERT_TRUE(store.Save("GameInfo", {{"Day", 1}}));
  EXPECT_TRUE(store.Has("GameInfo"));
  ASSERT_TRUE(store.Save("GameInfo", {{"Day", 2}, {"Text", "培根"}}));

  EXPECT_EQ(store.Load("GameInfo"), (json{{"Day", 2}, {"Text", "培根"}}));
  EXPECT_EQ(store.LastLoad().outcome, SaveLoadOutcome::Loaded);
  EXPECT_TRUE(store.LastLoad().setAside.empty());
  // The backup lags one save behind: with Day 2 current it holds Day 1.
  EXPECT_EQ(json::parse(ReadFile(folder_ / "nested" / "GameInfo.json.bak")), (json{{"Day", 1}}));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_ / "nested")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GameInfo.json", "GameInfo.json.bak"}));  // no scratch left

  // The backup has to go as well, or the Load below would bring Day 1 back from it.
  store.Delete("GameInfo");
  EXPECT_FALSE(store.Has("GameInfo"));
  EXPECT_FALSE(store.Load("GameInfo").has_value());
}

// Every way a stored document can be unusable: it is moved aside byte for byte, reported with
// the file and the reason, and the backup (if any) is used instead.
TEST_F(SaveStoreTest, UnreadableDocumentIsSetAsideAndTheBackupUsed) {
  struct Case {
    const char* name;
    // Puts the unusable entry at the given path. It is a function because some cases need a folder
    // or a FIFO instead of file contents.
    std::function<void(const fs::path&)> plant;
    const char* reason;  // part of the logged reason
  };
  // The inner lambda captures the text by value, since it runs long after this call has returned.
  const auto bytes = [](std::string text) { return [text](const fs::path& p) { WriteFile(p, text); }; };
  const Case cases[] = {
      {"truncated", bytes(R"({"Day": 3, "Currency": [30, 0)"), "not valid JSON"},
      {"garbage", bytes(std::string("\x00\xff\xfe\x01 junk", 9)), "not valid JSON"},
      {"empty", bytes(""), "not valid JSON"},
      {"bad text encoding", bytes("{\"Name\": \"\xff\"}"), "not valid JSON"},
      {"array", bytes("[1, 2, 3]"), "holds an array, not an object"},
      {"number", bytes("42"), "holds a number, not an object"},
      {"null", bytes("null"), "holds null, not an object"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
      // A FIFO must not block the read.
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"huge",
       [](const fs::path& p) {
         // Begins as valid JSON and is then stretched to one byte past the limit, so it is the
         // size that must get it refused.
         WriteFile(p, "{}");
         fs::resize_file(p, SaveStore::kMaxDocumentBytes + 1);
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    for (const bool withBackup : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " without backup"));
      // Starts from an empty folder, so copies set aside by an earlier round cannot be counted in
      // this one.
      fs::remove_all(folder_);
      fs::create_directories(folder_);
      const fs::path main = File("PlayerInfo.json");
      c.plant(main);
      // Looked up before the load, which moves the entry away. It also keeps ReadFile off the
      // FIFO, where opening for reading would wait for a writer.
      const bool isFile = fs::is_regular_file(main);
      const std::string planted = isFile ? ReadFile(main) : "";
      if (withBackup) WriteFile(File("PlayerInfo.json.bak"), R"({"CurrentLevel": 7})");

      SaveStore store(folder_);
      LogCapture log;
      const std::optional<json> loaded = store.Load("PlayerInfo");

      if (withBackup) {
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, (json{{"CurrentLevel", 7}}));
        EXPECT_EQ(store.LastLoad().outcome, SaveLoadOutcome::FromBackup);
      } else {
        EXPECT_FALSE(loaded.has_value());
        // The outcome is the same as for a document that never existed; the setAside list is what
        // tells the two apart.
        EXPECT_EQ(store.LastLoad().outcome, SaveLoadOutcome::Missing);
      }
      ASSERT_EQ(store.LastLoad().setAside.size(), 1u);
      const fs::path aside = store.LastLoad().setAside[0];
      EXPECT_EQ(aside.parent_path(), folder_);
      EXPECT_TRUE(aside.filename().string().starts_with("PlayerInfo.json.corrupt-")) << aside;
      // symlink_status looks at the entry itself without following links, so even a dangling link
      // left at this path would count as existing.
      EXPECT_FALSE(fs::exists(fs::symlink_status(main)));
      if (isFile) {
        EXPECT_EQ(ReadFile(aside), planted);
      }
      // One error line has to carry the old path, the reason and the new path, so that the copy
      // can be found from the log.
      EXPECT_TRUE(LogHas(log, LogLevel::Error, {main.string(), c.reason, aside.string()}));
    }
  }
}

TEST_F(SaveStoreTest, DamagedBackupIsSetAsideTooAndNothingIsLoaded) {
  WriteFile(File("GameInfo.json"), "{");
  WriteFile(File("GameInfo.json.bak"), "}");
  SaveStore store(folder_);
  LogCapture log;
  EXPECT_FALSE(store.Load("GameInfo").has_value());
  EXPECT_EQ(store.LastLoad().outcome, SaveLoadOutcome::Missing);
  // Listed in the order they were tried: the document first, then its backup.
  ASSERT_EQ(store.LastLoad().setAside.size(), 2u);
  EXPECT_EQ(ReadFile(store.LastLoad().setAside[0]), "{");
  EXPECT_EQ(ReadFile(store.LastLoad().setAside[1]), "}");
  EXPECT_FALSE(store.Has("GameInfo"));
  EXPECT_TRUE(LogHas(log, LogLevel::Error, {"\"GameInfo\" has no usable copy left"}));
}

// A save stopped before each of its steps in turn, as a kill would stop it: the next start reads
// the old or the new document, never less, and the next save goes through and cleans up.
TEST_F(SaveStoreTest, EveryKillPointLeavesTheOldOrTheNewDocument) {
  for (const bool firstSave : {false, true}) {
    for (int step = 0; step < kSaveStepCount; ++step) {
      SCOPED_TRACE((firstSave ? "first save, stopped before step " : "stopped before step ") + std::to_string(step));
      fs::remove_all(folder_);
      SaveStore store(folder_);
      if (!firstSave) {
        ASSERT_TRUE(store.Save("GameInfo", {{"v", 1}}));
        ASSERT_TRUE(store.Save("GameInfo", {{"v", 2}}));
      }
      store.SetStepGate([step](SaveStep at) { return static_cast<int>(at) != step; });
      store.Save("GameInfo", {{"v", 3}});  // a first save has no backup steps to stop at

      SaveStore next(folder_);
      const std::optional<json> loaded = next.Load("GameInfo");
      const json old = firstSave ? json(nullptr) : json{{"v", 2}};
      const json latest = {{"v", 3}};
      EXPECT_TRUE(loaded.value_or(nullptr) == old || loaded.value_or(nullptr) == latest) << loaded.value_or(nullptr);
      if (step > static_cast<int>(SaveStep::RenameIntoPlace)) {
        EXPECT_EQ(loaded, latest);
      }
      EXPECT_TRUE(next.LastLoad().setAside.empty());

      ASSERT_TRUE(next.Save("GameInfo", {{"v", 4}}));
      EXPECT_EQ(SaveStore(folder_).Load("GameInfo"), (json{{"v", 4}}));
      EXPECT_FALSE(fs::exists(File("GameInfo.json.tmp")));
      if (loaded) {
        EXPECT_EQ(json::parse(ReadFile(File("GameInfo.json.bak"))), *loaded);
      } else {
        EXPECT_FALSE(fs::exists(File("GameInfo.json.bak")));
      }
    }
  }
}

// What a kill can leave in the scratch file's place, and what the next load makes of it.
TEST_F(SaveStoreTest, ScratchFileIsRecoveredOnlyWhenCompleteValidAndNewer) {
  struct Case {
    const char* name;
    const char* scratch;
    bool older;
    json expected;
    bool recovered;
  };
  const Case cases[] = {
      {"complete and newer", R"({"v": 3})", false, {{"v", 3}}, true},
      {"torn", R"({"v": 3, "Curr)", false, {{"v", 2}}, false},
      {"not an object", "[3]", false, {{"v", 2}}, false},
      {"complete but older than the document", R"({"v": 3})", true, {{"v", 2}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteFile(File("GameInfo.json"), R"({"v": 2})");
    WriteFile(File("GameInfo.json.tmp"), c.scratch);
    const auto documentTime = fs::last_write_time(File("GameInfo.json"));
    fs::last_write_time(File("GameInfo.json.tmp"), documentTime + std::chrono::seconds(c.older ? -5 : 1));

    SaveStore store(folder_);
    EXPECT_EQ(store.Load("GameInfo"), c.expected);
    EXPECT_EQ(store.LastLoad().recoveredScratch, c.recovered);
    EXPECT_FALSE(fs::exists(File("GameInfo.json.tmp")));
    if (c.recovered) {
      EXPECT_EQ(json::parse(ReadFile(File("GameInfo.json.bak"))), (json{{"v", 2}}));
    }
  }
}

// A link planted as the scratch file must not make a save write through it.
TEST_F(SaveStoreTest, PlantedScratchLinkIsReplacedNeverWrittenThrough) {
  const fs::path target = root_ / "victim.txt";
  WriteFile(target, "keep me");
  fs::create_symlink(target, File("PlayerInfo.json.tmp"));
  SaveStore store(folder_);
  ASSERT_TRUE(store.Save("PlayerInfo", {{"v", 1}}));
  EXPECT_EQ(ReadFile(target), "keep me");
  EXPECT_EQ(store.Load("PlayerInfo"), (json{{"v", 1}}));

  // At load, too, a planted link is removed and its target left alone.
  fs::create_symlink(target, File("PlayerInfo.json.tmp"));
  EXPECT_EQ(SaveStore(folder_).Load("PlayerInfo"), (json{{"v", 1}}));
  EXPECT_FALSE(fs::is_symlink(File("PlayerInfo.json.tmp")));
  EXPECT_EQ(ReadFile(target), "keep me");
}

TEST_F(SaveStoreTest, SaveOfTheBytesOnDiskWritesNothing) {
  SaveStore store(folder_);
  ASSERT_TRUE(store.Save("GameInfo", {{"v", 1}}));
  ASSERT_TRUE(store.Save("GameInfo", {{"v", 1}}));
  EXPECT_EQ(store.WritesDone(), 1u);
  EXPECT_FALSE(fs::exists(File("GameInfo.json.bak")));  // nothing was replaced
  ASSERT_TRUE(store.Save("GameInfo", {{"v", 2}}));
  EXPECT_EQ(store.WritesDone(), 2u);
  // A fresh store (the next start) compares with the file, not with what it remembers.
  SaveStore next(folder_);
  ASSERT_TRUE(next.Save("GameInfo", {{"v", 2}}));
  EXPECT_EQ(next.WritesDone(), 0u);
}

TEST_F(SaveStoreTest, RepairedDocumentIsUsedAndItsOriginalCopiedAside) {
  const std::string stored = R"({"Level": 6, "HasVibrations": 1})";
  WriteFile(File("PlayerInfo.json"), stored);
  WriteFile(File("PlayerInfo.json.bak"), R"({"Level": 2})");
  SaveStore store(folder_);
  LogCapture log;
  const auto check = [](const json& doc) {
    return doc.contains("HasVibrations") ? SaveCheckResult::Repaired("/HasVibrations: expected true or false")
                                         : SaveCheckResult();
  };
  EXPECT_EQ(store.Load("PlayerInfo", check), json::parse(stored));
  EXPECT_EQ(store.LastLoad().outcome, SaveLoadOutcome::Loaded);
  EXPECT_TRUE(store.LastLoad().repaired);
  ASSERT_EQ(store.LastLoad().setAside.size(), 1u);
  EXPECT_EQ(ReadFile(store.LastLoad().setAside[0]), stored);
  EXPECT_EQ(ReadFile(File("PlayerInfo.json")), stored);  // replaced by the next save only
  EXPECT_TRUE(LogHas(log, LogLevel::Error, {"PlayerInfo.json", "repaired", "/HasVibrations"}));
}

// A save has to check the document it is about to replace. Turning a damaged one into the backup
// would push out the last good version.
TEST_F(SaveStoreTest, SaveSetsADamagedDocumentAsideInsteadOfMakingItTheBackup) {
  SaveStore store(folder_);
  ASSERT_TRUE(store.Save("GameInfo", {{"v", 1}}));
  ASSERT_TRUE(store.Save("GameInfo", {{"v", 2}}));
  // At this point the backup holds v 1 and the main document is the damaged v 2.
  WriteFile(File("GameInfo.json"), R"({"v": 2, "Curr)");  // damaged on disk after it was written

  LogCapture log;
  ASSERT_TRUE(store.Save("GameInfo", {{"v", 3}}));
  EXPECT_EQ(json::parse(ReadFile(File("GameInfo.json"))), (json{{"v", 3}}));
  // Still v 1: the damaged v 2 was moved aside and did not take its place.
  EXPECT_EQ(json::parse(ReadFile(File("GameInfo.json.bak"))), (json{{"v", 1}}));
  const auto names = FileNames();
  // The end of the name is chosen by the store, so the copy is found by its prefix.
  const auto aside = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("GameInfo.json.corrupt-"); });
  ASSERT_NE(aside, names.end());
  EXPECT_EQ(ReadFile(File(*aside)), R"({"v": 2, "Curr)");
  EXPECT_TRUE(LogHas(log, LogLevel::Error, {"GameInfo.json", "moved aside"}));
}

TEST_F(SaveStoreTest, RejectedDocumentIsSetAsideWithTheCheckersReason) {
  WriteFile(File("PlayerInfo.json"), R"({"Level": "seven"})");
  WriteFile(File("PlayerInfo.json.bak"), R"({"Level": 6})");
  SaveStore store(folder_);
  LogCapture log;
  // A checker returns the reason for refusing a document, or nullopt to accept it. Reading a key
  // from a const json requires that the key exists, which holds for both documents here.
  const auto check = [](const json& doc) -> std::optional<std::string> {
    if (!doc["Level"].is_number_integer()) return "/Level: expected a whole number";
    return std::nullopt;
  };
  EXPECT_EQ(store.Load("PlayerInfo", check), (json{{"Level", 6}}));
  EXPECT_EQ(store.LastLoad().outcome, SaveLoadOutcome::FromBackup);
  ASSERT_EQ(store.LastLoad().setAside.size(), 1u);
  EXPECT_EQ(ReadFile(store.LastLoad().setAside[0]), R"({"Level": "seven"})");
  // The refusal is logged as an error with the checker's own text; the recovery from the backup is
  // a separate warning.
  EXPECT_TRUE(LogHas(log, LogLevel::Error, {"PlayerInfo.json", "/Level: expected a whole number"}));
  EXPECT_TRUE(LogHas(log, LogLevel::Warning, {"restored from its backup"}));
}

// Three damaged documents are set aside in quick succession under the same key. If two names
// collided, one copy would be lost and fewer than three contents would remain.
TEST_F(SaveStoreTest, SetAsideCopiesNeverOverwriteEachOther) {
  SaveStore store(folder_);
  for (const char* bad : {"{1", "{2", "{3"}) {
    WriteFile(File("GameInfo.json"), bad);
    EXPECT_FALSE(store.Load("GameInfo").has_value());
  }
  std::vector<std::string> kept;
  // Each load moved the main document away, so the folder holds nothing but the copies.
  for (const auto& name : FileNames()) kept.push_back(ReadFile(File(name)));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"{1", "{2", "{3"}));
}

TEST_F(SaveStoreTest, KeysThatCouldLeaveTheFolderAreRefused) {
  EXPECT_TRUE(SaveStore::IsValidKey("GameInfo"));
  EXPECT_TRUE(SaveStore::IsValidKey("Player_Info2"));
  // The length limit is inclusive: this key has exactly the maximum length, and the list below
  // includes one that is a character longer.
  EXPECT_TRUE(SaveStore::IsValidKey(std::string(SaveStore::kMaxKeyLength, 'k')));

  SaveStore store(folder_);
  // Dots, slashes, spaces, non-ASCII letters and NUL are refused, and so is the empty key. The
  // explicit length in "a\0b" keeps the NUL inside the string; without it the key would be a plain
  // "a", cut off at the NUL.
  for (const std::string& key : {std::string(""), std::string(".."), std::string("../escape"), std::string("a/b"),
                                std::string("/tmp/x"), std::string("a.b"), std::string("x y"), std::string("GameInfo.json"),
                                std::string("Spiel\xc3\xa4"), std::string("a\0b", 3),
                                std::string(SaveStore::kMaxKeyLength + 1, 'k')}) {
    SCOPED_TRACE(key);
    LogCapture log;
    EXPECT_FALSE(SaveStore::IsValidKey(key));
    EXPECT_FALSE(store.Save(key, {{"v", 1}}));
    EXPECT_FALSE(store.Load(key).has_value());
    EXPECT_FALSE(store.Has(key));
    store.Delete(key);
    EXPECT_TRUE(store.PathOf(key).empty());
    EXPECT_TRUE(LogHas(log, LogLevel::Error, {"invalid key"}));
  }
  // Checks inside the folder and then beside it, where "../escape" would have landed.
  EXPECT_TRUE(FileNames().empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);  // only the folder
}

TEST_F(SaveStoreTest, UnwritableSaveFolderReportsFailure) {
  {
    // The folder's place is taken by a file.
    WriteFile(root_ / "taken", "x");
    SaveStore store(root_ / "taken");
    LogCapture log;
    EXPECT_FALSE(store.Save("GameInfo", {{"v", 1}}));
    EXPECT_TRUE(LogHas(log, LogLevel::Error, {"\"GameInfo\" failed", "cannot create the save folder"}));
    // The file that stands in the way must keep its contents.
    EXPECT_EQ(ReadFile(root_ / "taken"), "x");
  }
  {
    // The scratch file cannot be created: the previous save stays in place.
    SaveStore store(folder_);
    ASSERT_TRUE(store.Save("GameInfo", {{"v", 1}}));
    // A directory at the scratch path makes opening it for writing fail for root too, which
    // permissions would not do.
    fs::create_directory(File("GameInfo.json.tmp"));
    LogCapture log;
    EXPECT_FALSE(store.Save("GameInfo", {{"v", 2}}));
    EXPECT_TRUE(LogHas(log, LogLevel::Error, {"\"GameInfo\" failed", "GameInfo.json.tmp"}));
    EXPECT_EQ(store.Load("GameInfo"), (json{{"v", 1}}));
  }
  if (::geteuid() != 0) {
    // Permissions do not stop root, so this part only runs for other users.
    SaveStore store(folder_);
    ASSERT_TRUE(store.Save("PlayerInfo", {{"v", 1}}));
    // Reading and listing still work, but no file can be created or renamed in the folder.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(store.Save("PlayerInfo", {{"v", 2}}));
    // Restored before the load and before TearDown, which could not empty the folder otherwise.
    // The check above is an EXPECT so that a failure there still reaches this line.
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(store.Load("PlayerInfo"), (json{{"v", 1}}));
  }
}

TEST_F(SaveStoreTest, SaveRefusesNonObjectsAndRepairsBadTextEncoding) {
  SaveStore store(folder_);
  LogCapture log;
  // Refused on the way in, since a load would set an array aside as "not an object".
  EXPECT_FALSE(store.Save("GameInfo", json::array({1, 2})));
  EXPECT_TRUE(LogHas(log, LogLevel::Error, {"not an object"}));
  EXPECT_FALSE(store.Has("GameInfo"));

  // The byte 0xff cannot occur in UTF-8. Written unchanged it would make the whole document
  // unreadable, as the "bad text encoding" case above shows, so the save replaces it.
  ASSERT_TRUE(store.Save("GameInfo", {{"Name", std::string("ok\xff")}}));
  EXPECT_EQ(store.Load("GameInfo"), (json{{"Name", "ok\xef\xbf\xbd"}}));  // U+FFFD replaces the bad byte
}

TEST(SaveStoreFolder, DefaultFolderFollowsXdgDataHome) {
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  };
  const auto xdg = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");

  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/player", 1);
  EXPECT_EQ(SaveStore::DefaultFolder("panflip"), fs::path("/data/player/panflip"));
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  EXPECT_EQ(SaveStore::DefaultFolder("panflip"), fs::path("/home/player/.local/share/panflip"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveStore::DefaultFolder("panflip"), fs::path("/home/player/.local/share/panflip"));

  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
}  // namespace engine
