#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/BaseSaveInfo.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"

namespace game {
namespace {

using nlohmann::json;

TEST(SaveRecord, DefaultsOfAFirstStart) {
  const GameInfo game = GameInfo::Default();
  EXPECT_EQ(game.GameTime, 0);
  EXPECT_EQ(game.GameDays, 0);
  EXPECT_EQ(game.LastDayData, 0);
  EXPECT_EQ(game.OfflineTime, 0);
  EXPECT_EQ(game.Day, -1);
  EXPECT_EQ(game.SignDay, -1);

  const PlayerInfo player = PlayerInfo::Default();
  EXPECT_EQ(player.CurrentWorldId, 1);
  EXPECT_TRUE(player.ShowNewTutorial && player.ShowUPTutorial && player.ShowADTutorial && player.ShowEquipTutorial);
  EXPECT_EQ(player.MusicScale, 1.0f);
  EXPECT_EQ(player.SFXScale, 1.0f);
  EXPECT_TRUE(player.HasVibrations);
  EXPECT_FALSE(player.IsAgreePrivacy);
  EXPECT_EQ(player.CurrentColorIndex, 0);
  EXPECT_TRUE(player.EventNum.empty() && player.CustomInfo.empty() && player.EventTime.empty() && player.RewardState.empty());
  EXPECT_TRUE(player.taskInfo.currentTasks.empty());
  EXPECT_FALSE(player.taskInfo.IsTaskAllFinish);

  ASSERT_EQ(player.WorldInfos.size(), 1u);
  const WorldInfo& world = player.WorldInfos[0];
  EXPECT_EQ(world.Currency, (std::vector<int>{30, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(world.CurrentLevel, 1);
  // Stored as 0 although play starts at level 1. The world model takes a 0 here to mean the
  // current level.
  EXPECT_EQ(world.MaxLevel, 0);
  EXPECT_EQ(world.RewardNum, (std::map<CurrencyType, float>{{CurrencyType::Coin, 1000.0f}}));
  EXPECT_EQ(world.DayLevelState, -1);
  EXPECT_TRUE(world.LevelState.empty());
  EXPECT_EQ(world.SkinInfo.WingIndex, -1);
  EXPECT_TRUE(world.SkinInfo.SkinState.empty() && world.SkinInfo.CurrentSkinID.empty());
  EXPECT_TRUE(world.EvolveInfo.Attribute.empty());
}

// A stored player document merged into the defaults: each case names the rule it shows.
TEST(SaveRecord, FillMergesTheStoredFormIntoTheDefaults) {
  // The rule names the case in a failure message, and expect looks at a record freshly filled from
  // the stored text.
  struct Case {
    const char* rule;
    const char* stored;
    std::function<void(const PlayerInfo&)> expect;
  };
  // These rules decide what older saves give for a field added later. A new bool or number reads
  // false or 0 from them whatever its default is, so code must cope with that value. A new map,
  // list or record arrives with its default.
  const Case cases[] = {
      {"a missing bool or number arrives as false or 0", R"({"CurrentColorIndex": 2})",
       [](const PlayerInfo& p) {
         // The defaults of these four are true, true, 1 and 1.0, so the false and 0 seen here come
         // from the merge.
         EXPECT_FALSE(p.HasVibrations);
         EXPECT_FALSE(p.ShowNewTutorial);
         EXPECT_EQ(p.CurrentWorldId, 0);
         EXPECT_EQ(p.MusicScale, 0.0f);
         EXPECT_EQ(p.CurrentColorIndex, 2);
       }},
      {"a missing map, list or record keeps its default", R"({"HasVibrations": true})",
       [](const PlayerInfo& p) {
         EXPECT_TRUE(p.HasVibrations);
         EXPECT_TRUE(p.RewardState.empty());
         ASSERT_EQ(p.WorldInfos.size(), 1u);
         // The list of worlds is missing as a whole, so the default world stays untouched. Its
         // numbers are not set to 0, and the level is still 1.
         EXPECT_EQ(p.WorldInfos[0].CurrentLevel, 1);
         EXPECT_EQ(p.WorldInfos[0].RewardNum.at(CurrencyType::Coin), 1000.0f);
       }},
      {"null counts as not stored", R"({"RewardState": null, "WorldInfos": null, "taskInfo": null, "HasVibrations": null})",
       [](const PlayerInfo& p) {
         // null follows the rule for the member's kind: the bool turns false, although its default
         // is true, and the list of worlds stays.
         EXPECT_FALSE(p.HasVibrations);
         ASSERT_EQ(p.WorldInfos.size(), 1u);
         EXPECT_EQ(p.WorldInfos[0].Currency.size(), 10u);
       }},
      {"a stored map replaces the default whole", R"({"WorldInfos": [{"RewardNum": {"1": 5.5}}]})",
       [](const PlayerInfo& p) {
         // The map is not merged key by key, so the default 1000 for Coin is gone. The key 1 is
         // Diamond.
         EXPECT_EQ(p.WorldInfos[0].RewardNum, (std::map<CurrencyType, float>{{CurrencyType::Diamond, 5.5f}}));
       }},
      {"a short array replaces the default", R"({"WorldInfos": [{"Currency": [5, 6]}]})",
       [](const PlayerInfo& p) { EXPECT_EQ(p.WorldInfos[0].Currency, (std::vector<int>{5, 6})); }},
      {"an empty array keeps the default", R"({"WorldInfos": [{"Currency": []}]})",
       [](const PlayerInfo& p) {
         // For plain numbers an empty array counts as nothing stored. A list of records differs:
         // there an empty array empties the field, as a later case shows.
         EXPECT_EQ(p.WorldInfos[0].Currency, (std::vector<int>{30, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
       }},
      {"records of a list are merged, extra stored ones appended",
       R"({"WorldInfos": [{"CurrentLevel": 7, "DayLevelState": 1}, {"CurrentLevel": 9}]})",
       [](const PlayerInfo& p) {
         // The defaults hold one world. The first stored world is merged into it, and the second
         // into a new default world.
         ASSERT_EQ(p.WorldInfos.size(), 2u);
         EXPECT_EQ(p.WorldInfos[0].CurrentLevel, 7);
         EXPECT_EQ(p.WorldInfos[0].DayLevelState, 1);
         EXPECT_EQ(p.WorldInfos[1].CurrentLevel, 9);
         EXPECT_EQ(p.WorldInfos[1].DayLevelState, 0);  // a number, so not the default -1
         EXPECT_EQ(p.WorldInfos[1].Currency.size(), 10u);
         // SkinInfo is missing here as a whole and so keeps its -1. In the nested case below
         // SkinInfo is stored without a WingIndex, and the number then reads 0.
         EXPECT_EQ(p.WorldInfos[1].SkinInfo.WingIndex, -1);
       }},
      {"an empty stored list of records empties the field", R"({"WorldInfos": []})",
       [](const PlayerInfo& p) { EXPECT_TRUE(p.WorldInfos.empty()); }},
      {"a nested record is filled by the same rules",
       R"({"WorldInfos": [{"SkinInfo": {"SkinState": {"Meat1": true}, "CurrentSkinID": {"1": 3}}}]})",
       [](const PlayerInfo& p) {
         const SkinInfo& skin = p.WorldInfos[0].SkinInfo;
         EXPECT_EQ(skin.SkinState, (TextMap<bool>{{"Meat1", true}}));
         // The key 1 is the number of Pot. SkinState above has plain text keys instead, such as
         // Meat1.
         EXPECT_EQ(skin.CurrentSkinID, (std::map<BaseSkinType, int>{{BaseSkinType::Pot, 3}}));
         EXPECT_EQ(skin.WingIndex, 0);
         EXPECT_TRUE(skin.SkinADNum.empty());
       }},
      {"a list of plain values is replaced whole, missing members read as empty",
       R"({"taskInfo": {"currentTasks": [{"id": 3, "isFinish": true, "targetValue": "10"}]}})",
       [](const PlayerInfo& p) {
         ASSERT_EQ(p.taskInfo.currentTasks.size(), 1u);
         const TaskProgress& task = p.taskInfo.currentTasks[0];
         EXPECT_EQ(task.id, 3);
         EXPECT_TRUE(task.isFinish);
         // Unlike a record, a plain value in a list has no defaults to fall back on: what is not
         // stored reads as false or as an empty text.
         EXPECT_FALSE(task.gotReward);
         EXPECT_EQ(task.progress, "");
         EXPECT_EQ(task.targetValue, "10");
       }},
      {"integer and enumeration keys are numbers, unknown members are ignored",
       R"({"Unknown": [1], "WorldInfos": [{"LevelState": {"1": 1, "12": 1}, "EvolveInfo": {"Attribute": {"7": 1.5}}}]})",
       [](const PlayerInfo& p) {
         EXPECT_EQ(p.WorldInfos[0].LevelState, (std::map<int, int>{{1, 1}, {12, 1}}));
         EXPECT_EQ(p.WorldInfos[0].EvolveInfo.Attribute, (std::map<AttributeType, float>{{AttributeType{7}, 1.5f}}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Record and problem list are new for each case, so nothing carries over. If the fill fails,
    // its first problem is shown.
    PlayerInfo player;
    std::vector<std::string> problems;
    EXPECT_TRUE(player.TryFill(json::parse(c.stored), problems)) << (problems.empty() ? "" : problems[0]);
    c.expect(player);
  }
}

TEST(SaveRecord, FillStartsFromTheDefaultsEveryTime) {
  PlayerInfo player = PlayerInfo::Default();
  // Neither the second world nor the event count is in the document below. If Fill merged into the
  // present values instead of the defaults, both would still be there afterwards.
  player.WorldInfos.push_back(WorldInfo::Default());
  player.EventNum["a"] = 4;
  player.Fill(json::parse(R"({"WorldInfos": [{"CurrentLevel": 5}]})"));
  ASSERT_EQ(player.WorldInfos.size(), 1u);
  EXPECT_EQ(player.WorldInfos[0].CurrentLevel, 5);
  EXPECT_TRUE(player.EventNum.empty());

  player.Fill(nullptr);  // nothing stored: plain defaults
  EXPECT_EQ(player.ToJson(), PlayerInfo::Default().ToJson());
}

// Values of the wrong type keep their defaults and are reported with their place.
TEST(SaveRecord, WrongTypesAreReportedWithTheirPathAndKeepTheirDefaults) {
  struct Case {
    const char* stored;
    const char* problem;
  };
  // The path names members and list positions from the document's root, so the bad second entry of
  // Currency is /WorldInfos/0/Currency/1, and / alone is the document itself. Range counts as well
  // as type: 3000000000 is whole but above the int limit of 2147483647, and 1e300 is far beyond
  // what a float holds.
  const Case cases[] = {
      {R"({"HasVibrations": 1})", "/HasVibrations: expected true or false, found 1"},
      {R"({"CurrentWorldId": 2.5})", "/CurrentWorldId: expected a whole number in range, found 2.5"},
      {R"({"CurrentWorldId": 3000000000})", "/CurrentWorldId: expected a whole number in range, found 3000000000"},
      {R"({"OfflineTime": "yesterday"})", "/OfflineTime: expected a whole number, found a text"},
      {R"({"MusicScale": 1e300})", "/MusicScale: expected a number in range, found 1e+300"},
      {R"({"EventNum": {"a": "x"}})", "/EventNum/a: expected a whole number, found a text"},
      {R"({"WorldInfos": [{"Currency": [1, "2"]}]})", "/WorldInfos/0/Currency/1: expected a whole number, found a text"},
      {R"({"WorldInfos": [{"LevelState": {"one": 1}}]})", "/WorldInfos/0/LevelState/one: expected a whole number as the key"},
      {R"({"WorldInfos": [{"SkinInfo": {"CurrentSkinID": {"1.5": 1}}}]})",
       "/WorldInfos/0/SkinInfo/CurrentSkinID/1.5: expected a whole number as the key"},
      {R"({"WorldInfos": {"0": {}}})", "/WorldInfos: expected an array, found an object"},
      {R"({"WorldInfos": [7]})", "/WorldInfos/0: expected an object, found 7"},
      {R"({"taskInfo": 5})", "/taskInfo: expected an object, found 5"},
      {R"({"taskInfo": {"currentTasks": [{"id": true}]}})", "/taskInfo/currentTasks/0/id: expected a whole number, found true"},
      {R"([1, 2])", "/: expected an object, found an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    json stored = json::parse(c.stored);
    // The array of the last case is left alone, because setting a member by name on a JSON array
    // throws.
    if (stored.is_object()) stored["CurrentColorIndex"] = 4;  // a good value next to the bad one still counts
    PlayerInfo player;
    std::vector<std::string> problems;
    EXPECT_FALSE(player.TryFill(stored, problems));
    // A bad value is reported once, at its own place, and not again for the list or record around
    // it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], c.problem);
    if (stored.is_object()) {
      EXPECT_EQ(player.CurrentColorIndex, 4);
    }
  }

  PlayerInfo player;
  engine::LogCapture log;
  // Fill goes by the same rules but returns no list. The problems appear in one warning below the
  // record's name, and the good value beside the bad one is still taken.
  player.Fill(json::parse(R"({"HasVibrations": "yes", "CurrentWorldId": 3})"));
  EXPECT_TRUE(player.HasVibrations);  // the default, not a guess
  EXPECT_EQ(player.CurrentWorldId, 3);
  EXPECT_TRUE(log.Contains("PlayerInfo: stored values that do not fit kept their defaults:\n"
                           "  /HasVibrations: expected true or false, found a text",
                           engine::LogLevel::Warning));
}

// The stored form of every field, with non-default values: reading it and writing it back gives
// the same document, so every name is read and written, and the key forms are pinned.
TEST(SaveRecord, StoredFormRoundTripsEveryField) {
  const json player = json::parse(R"({
    "CurrentWorldId": 2,
    "WorldInfos": [{
      "Currency": [12, 3],
      "CurrentLevel": 14,
      "MaxLevel": 15,
      "EvolveInfo": {"Attribute": {"3": 2.5, "-1": 0.1}, "ItemLV": {"101": 4}},
      "SkinInfo": {"SkinADNum": {"Pot3": 2}, "LastUnlockSkin": 4, "WingProgress": 0.3, "WingIndex": 2,
                   "SkinState": {"Meat1": true, "Pot3": false}, "CurrentSkinID": {"0": 1, "2": 5}},
      "PlayNum": 40,
      "RewardNum": {"0": 250.0, "1": 0.5},
      "LevelState": {"1": 1, "14": 1},
      "DayShareNum": 2,
      "ConsumeBaconNum": 345,
      "DayLevelState": 0
    }],
    "ShowNewTutorial": false, "ShowUPTutorial": false, "ShowADTutorial": false, "ShowEquipTutorial": false,
    "OfflineTime": -8584405063773211808,
    "EventNum": {"load": 3}, "CustomInfo": {"x": -2}, "EventTime": {"box": 90}, "RewardState": {"ShareReward1": true},
    "MusicScale": 0.0, "SFXScale": 0.1, "HasVibrations": false,
    "taskInfo": {"currentTasks": [{"id": 1, "progress": "3", "targetValue": "5", "isFinish": false,
                                   "gotReward": true, "gotADReward": true}],
                 "IsTaskAllFinish": true},
    "dayTaskInfo": {"GameDay": 4, "Tasks": [{"Id": 2, "Progress": 7, "IsGetReward": true}]},
    "CurrentColorIndex": 3,
    "IsAgreePrivacy": true
  })");
  const json game = json::parse(R"({"GameTime": 5, "GameDays": 9, "LastDayData": -8584405063773211808,
                                    "OfflineTime": -8584405063773211807, "Day": 2, "SignDay": 3})");

  PlayerInfo playerRecord;
  std::vector<std::string> problems;
  ASSERT_TRUE(playerRecord.TryFill(player, problems));
  EXPECT_EQ(playerRecord.ToJson(), player);
  EXPECT_EQ(playerRecord.SFXScale, 0.1f);
  EXPECT_NE(playerRecord.ToJson().dump().find("\"SFXScale\":0.1,"), std::string::npos);  // shortest form

  GameInfo gameRecord;
  ASSERT_TRUE(gameRecord.TryFill(game, problems));
  EXPECT_EQ(gameRecord.ToJson(), game);
  EXPECT_EQ(gameRecord.OfflineTime, -8584405063773211807);
}

TEST(SaveRecord, ARecordWithoutDefaultsIsReported) {
  // A record type that gives no InitDefault of its own and so gets the base class's version.
  struct Bare final : BaseSaveInfo {};
  Bare bare;
  engine::LogCapture log;
  bare.InitDefault();
  bare.Fill(json::object());
  // Fill begins with InitDefault, so the direct call and the one inside Fill make two errors.
  EXPECT_EQ(log.Count("BaseSaveInfo.InitDefault Not impl!"), 2);
  EXPECT_TRUE(log.Contains("BaseSaveInfo.InitDefault Not impl!", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
