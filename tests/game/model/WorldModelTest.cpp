/*
 * Drives the world model through bacon, balances, levels, daily state and badges. The usual path
 * is to plant values in the stored WorldInfo, send a tick, an event or a call, and read the result
 * through world() and the record. Start builds the models over the same playerInfo, so a second
 * Start within a test acts as a later launch on the same save. Tests that run a table of cases in
 * one started world must set again whatever the previous case has changed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/persistence/RecordStore.h"
#include "game/ui/badges/RedPointNames.h"
#include "game/ui/badges/RedPointTree.h"
#include "tests/game/model/ModelFixture.h"

namespace game {
namespace {

using model_testing::BuiltTables;
using model_testing::EventLog;

class WorldModelTest : public model_testing::ModelFixture {
 protected:
  // Levels count from 1, so the number of rows is also the number of the last level. It reads the
  // tables in use, so call it after Start.
  int levelCount() { return static_cast<int>(DataContral::ExcleData().m_LevelData.size()); }
};

TEST_F(WorldModelTest, FreshWorldStartsWithFullBaconAndLevelOneUnlocked) {
  Start();
  EXPECT_EQ(bacon(), 30);
  EXPECT_EQ(world().BaconRefreshTime(), 60);
  EXPECT_EQ(world().CurrentLevel(), 1);
  // The default record stores 0 as the highest level, and the started world reads that as 1.
  EXPECT_EQ(world().MaxLevel(), 1);
  EXPECT_TRUE(world().IsLastLevel());
  EXPECT_EQ(world().GetLevelState(1), 1);
  EXPECT_EQ(world().GetLevelState(2), 0);
  EXPECT_EQ(worldInfo().LevelState.count(2), 0u);  // reading a level state adds nothing
}

struct RefillCase {
  int bacon, timeValue, ticks;
  int expectBacon, expectTime;
};

TEST_F(WorldModelTest, BaconRefillsOnceAMinuteUpToTheCap) {
  // The count-down goes back to 60 each time it runs out. From 60, 125 ticks make two full rounds
  // and 5 more: bacon goes from 10 to 12 and the count-down ends at 60 - 5 = 55.
  const RefillCase cases[] = {
      {29, 1, 1, 30, 60},   // the refill that fills the bar leaves the count-down full
      {30, 60, 5, 30, 60},  // a full bar keeps it full
      {30, 1, 1, 30, 60},
      {10, 1, 1, 11, 60},
      {10, 60, 1, 10, 59},
      {10, 60, 125, 12, 55},
      {35, 3, 2, 35, 1},    // above the cap the count-down runs ...
      {35, 1, 1, 35, 60},   // ... and restarts without refilling
      {0, 1, 1, 1, 60},
  };
  Start();
  for (const RefillCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bacon " << c.bacon << ", count-down " << c.timeValue << ", ticks " << c.ticks);
    // The world is started once for all cases, so both values are set each time. Otherwise the
    // count-down left by the last case would move the next refill.
    worldInfo().Currency[0] = c.bacon;
    world().TimeValue = c.timeValue;
    Tick(c.ticks);
    EXPECT_EQ(bacon(), c.expectBacon);
    EXPECT_EQ(world().BaconRefreshTime(), c.expectTime);
  }

  // One refill on its own, so that exactly one event is expected.
  worldInfo().Currency[0] = 29;
  world().TimeValue = 1;
  EventLog changes(Events::OnCurrencyChange);
  Tick();
  ASSERT_EQ(changes.calls.size(), 1u);
  EXPECT_EQ(changes.Arg<CurrencyType>(0, 0), CurrencyType::Coin);
  // The event carries the change of +1, not the new balance of 30.
  EXPECT_EQ(changes.Arg<int>(0, 1), 1);
}

struct OfflineCase {
  int bacon;
  float secondsAway;
  int expectBacon;
};

TEST_F(WorldModelTest, BaconIsCaughtUpForTheWholeMinutesAway) {
  // Parts of a minute are dropped, not rounded: 119.9 seconds give one bacon. 1000 seconds are 16
  // minutes, so 10 becomes 26. Three hours would give 180, but the cap stops 10 at 30.
  const OfflineCase cases[] = {
      {10, 1000, 26},   // 16 whole minutes, room for 20
      {10, 59, 10},
      {10, 119.9f, 11},
      {10, 3 * 3600, 30},
      {29, 3 * 3600, 30},
      {30, 3 * 3600, 30},
      {35, 3 * 3600, 35},  // above the cap nothing is added, nothing taken
      {10, -600, 10},      // the clock went back
  };
  Start();
  for (const OfflineCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bacon " << c.bacon << ", away " << c.secondsAway << " s");
    worldInfo().Currency[0] = c.bacon;
    // Any value other than the full 60 will do, so that a restarted count-down would be noticed.
    world().TimeValue = 42;
    ComeBackAfter(c.secondsAway);
    EXPECT_EQ(bacon(), c.expectBacon);
    EXPECT_EQ(world().BaconRefreshTime(), 42);  // the left-over seconds are not carried
  }

  engine::LogCapture log;
  worldInfo().Currency[0] = 10;
  ComeBackAfter(1000);
  // The log line gives the bacon added, 16, not the new balance of 26.
  EXPECT_TRUE(log.Contains("OfflineBack BaconNum:16"));

  // A payload without seconds changes nothing and says so.
  worldInfo().Currency[0] = 10;
  // First a text that merely looks like a number, then no payload at all. Both must be refused and
  // logged, hence the count of 2.
  EvtDispatcher::Trigger(Events::OnOfflineBack, {std::any(std::string("1000"))});
  EvtDispatcher::Trigger(Events::OnOfflineBack);
  EXPECT_EQ(bacon(), 10);
  EXPECT_EQ(log.Count("WorldModel.OnOfflineBack: the payload carries no seconds"), 2);
}

TEST_F(WorldModelTest, BalancesNeverGoBelowZeroAndEveryChangeIsAnnounced) {
  Start();
  EventLog changes(Events::OnCurrencyChange);
  worldInfo().Currency[0] = 3;
  world().SetCurrency(CurrencyType::Coin, -5);
  EXPECT_EQ(bacon(), 0);
  world().SetCurrency(CurrencyType::Diamond, 2.9f);   // truncated toward zero: +2
  world().SetCurrency(CurrencyType::Diamond, -1.9f);  // -1
  // A currency may also be given by its number, and 1 is Diamond. The balance is then 2 - 1 + 30 =
  // 31.
  world().SetCurrency(1, 30.0f);
  EXPECT_EQ(world().GetCurrency(CurrencyType::Diamond), 31);

  ASSERT_EQ(changes.calls.size(), 4u);
  EXPECT_EQ(changes.Arg<CurrencyType>(0, 0), CurrencyType::Coin);
  EXPECT_EQ(changes.Arg<int>(0, 1), -5);  // the requested change, although cut at 0
  EXPECT_EQ(changes.Arg<int>(1, 1), 2);
  EXPECT_EQ(changes.Arg<int>(2, 1), -1);
  EXPECT_EQ(changes.Arg<CurrencyType>(3, 0), CurrencyType::Diamond);

  EXPECT_TRUE(world().IsCurrencyEnough(CurrencyType::Diamond, 31));
  // The price is not cut to a whole number before comparing, so 31 does not cover 31.5.
  EXPECT_FALSE(world().IsCurrencyEnough(CurrencyType::Diamond, 31.5f));
  // 31 + 1469 = 1500, which is displayed as 1.5K.
  world().SetCurrency(CurrencyType::Diamond, 1469);
  EXPECT_EQ(world().GetCurrencyStr(CurrencyType::Diamond), "1.5K");

  // A huge reward saturates instead of wrapping into a negative balance.
  world().SetCurrency(CurrencyType::Diamond, 2e9f);
  world().SetCurrency(CurrencyType::Diamond, 2e9f);
  EXPECT_EQ(worldInfo().Currency[1], std::numeric_limits<int>::max());
}

TEST_F(WorldModelTest, ShortOrForeignBalancesAreHandledSafely) {
  worldInfo().Currency = {12};  // a save with fewer slots than the default ten
  Start();
  // Diamond is slot 1, which the stored list lacks. Reading it gives 0, and the change below
  // lengthens the list to 12 and 5.
  EXPECT_EQ(world().GetCurrency(CurrencyType::Diamond), 0);
  world().SetCurrency(CurrencyType::Diamond, 5);
  EXPECT_EQ(worldInfo().Currency, (std::vector<int>{12, 5}));

  engine::LogCapture log;
  EventLog changes(Events::OnCurrencyChange);
  world().SetCurrency(12, 5.0f);
  world().SetCurrency(-1, 5.0f);
  EXPECT_TRUE(changes.calls.empty());
  EXPECT_TRUE(log.Contains("WorldModel.SetCurrency: no balance for currency 12"));
  EXPECT_TRUE(log.Contains("WorldModel.SetCurrency: no balance for currency -1"));
  // An unknown currency must not lengthen the list in the way Diamond did, so there are still two
  // slots.
  EXPECT_EQ(worldInfo().Currency.size(), 2u);
}

struct LoadCase {
  int storedCurrent, storedMax;
  int expectCurrent, expectMax;  // -1 stands for the last level
};

TEST_F(WorldModelTest, StoredLevelProgressIsClampedIntoTheLevelTable) {
  // A stored highest level of 0 follows the current level, so 5 with 0 reads as 5 and 5. A
  // negative one is raised to 1 instead, even with the current level at 5. Numbers past the table
  // become the last level.
  const LoadCase cases[] = {
      {0, 0, 1, 1},   {-4, 0, 1, 1},  {999, 0, -1, -1}, {5, 0, 5, 5},
      {5, 999, 5, -1}, {5, -3, 5, 1}, {3, 7, 3, 7},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << c.storedCurrent << " / " << c.storedMax);
    // The record outlives Start, so it is put back to its defaults to keep the previous case's
    // values out of this one.
    playerInfo.InitDefault();
    worldInfo().CurrentLevel = c.storedCurrent;
    worldInfo().MaxLevel = c.storedMax;
    Start();
    const int last = levelCount();
    EXPECT_EQ(world().CurrentLevel(), c.expectCurrent == -1 ? last : c.expectCurrent);
    EXPECT_EQ(world().MaxLevel(), c.expectMax == -1 ? last : c.expectMax);
  }
}

TEST_F(WorldModelTest, AddLevelAdvancesUnlocksAndWrapsAfterTheLast) {
  Start();
  const int last = levelCount();
  ASSERT_GE(last, 3);
  world().AddLevel();
  EXPECT_EQ(world().CurrentLevel(), 2);
  EXPECT_EQ(world().MaxLevel(), 2);
  EXPECT_EQ(world().GetLevelState(2), 1);

  // Replaying an old level does not lower the highest one.
  world().SetLevel(1);
  // IsLastLevel compares with the highest level reached, not with the end of the table: false at
  // level 1 when level 2 is reached, and true again at level 2.
  EXPECT_FALSE(world().IsLastLevel());
  world().AddLevel();
  EXPECT_EQ(world().MaxLevel(), 2);
  EXPECT_TRUE(world().IsLastLevel());

  // The highest level is planted, so the wrap can be tried without playing through the table. The
  // current level goes back to 1 while the highest one stays.
  worldInfo().MaxLevel = last;
  world().SetLevel(last);
  world().AddLevel();
  EXPECT_EQ(world().CurrentLevel(), 1);
  EXPECT_EQ(world().MaxLevel(), last);

  world().SetLevel(last + 10);
  EXPECT_EQ(world().CurrentLevel(), last);
  world().SetLevel(0);  // there is no level 0
  EXPECT_EQ(world().CurrentLevel(), 1);
  EXPECT_EQ(WorldModel::GetMapIconPath(3), "LevelIcon/3");
}

TEST_F(WorldModelTest, AddLevelSavesTheProgress) {
  Start();
  world().AddLevel();
  // Loaded through the store instead of taken from playerInfo, so this sees what was saved and not
  // the live record.
  const PlayerInfo stored = DataContral::Store().Load<PlayerInfo>();
  ASSERT_EQ(stored.WorldInfos.size(), 1u);
  EXPECT_EQ(stored.WorldInfos[0].CurrentLevel, 2);
  EXPECT_EQ(stored.WorldInfos[0].MaxLevel, 2);
  EXPECT_EQ(stored.WorldInfos[0].LevelState.at(2), 1);
  EXPECT_TRUE(DataContral::Store().Store().Has("GameInfo"));
}

TEST_F(WorldModelTest, AFailedSaveKeepsTheProgressForTheNextSave) {
  Start();
  // A save folder that cannot be created: a file stands in its place.
  const std::filesystem::path blocked = saveFolder / "blocked";
  { std::ofstream(blocked) << "not a folder"; }
  // Saving now goes to the blocked folder. The level must still advance in memory although nothing
  // can be written.
  DataContral::SetSaveFolder(blocked.string());
  world().AddLevel();
  EXPECT_EQ(world().CurrentLevel(), 2);
  EXPECT_FALSE(DataContral::Store().Store().Has("PlayerInfo"));

  // The folder is restored and saved to without another AddLevel, so the level 2 read below comes
  // from the progress kept in memory.
  DataContral::SetSaveFolder(saveFolder.string());
  DataContral::SaveData();
  EXPECT_EQ(DataContral::Store().Load<PlayerInfo>().WorldInfos.at(0).CurrentLevel, 2);
}

TEST_F(WorldModelTest, TodaysDailyLevelFollowsTheDayOfTheYear) {
  auto tables = std::make_shared<GameConfigurations>(*BuiltTables());
  tables->m_DayLevelData.clear();
  // IDs start at 100, so the chosen row can be told from the ID: row 5 has ID 105.
  for (int row = 0; row < 30; ++row) tables->m_DayLevelData.push_back({.ID = 100 + row, .MapID = row, .Value = {1, 2}});

  struct DayCase {
    int month, day, expectRow;
  };
  // The row is the day of the year modulo the number of rows. January 1 gives 1, January 30 gives
  // 30 % 30 = 0, January 31 gives 1 again, and December 31 of 2025 gives 365 % 30 = 5.
  for (const DayCase c : {DayCase{1, 1, 1}, DayCase{1, 30, 0}, DayCase{1, 31, 1}, DayCase{12, 31, 365 % 30}}) {
    SCOPED_TRACE(::testing::Message() << c.month << "/" << c.day);
    SetDate(2025, c.month, c.day);
    engine::LogCapture log;
    Start(tables);
    ASSERT_TRUE(world().CurrentDayData.has_value());
    EXPECT_EQ(world().CurrentDayData->ID, 100 + c.expectRow);
    EXPECT_TRUE(log.Contains("DayLevelIndex-" + std::to_string(c.expectRow)));
  }

  tables->m_DayLevelData.clear();
  engine::LogCapture log;
  Start(tables);
  EXPECT_FALSE(world().CurrentDayData.has_value());
  EXPECT_TRUE(log.Contains("WorldModel.InitData: the configuration has no daily levels"));
}

TEST_F(WorldModelTest, ANewDayResetsTheDailyStateOnly) {
  SetDate(2026, 3, 1);
  Start();
  // Opened after the first Start, so the two later ones make up the count of 2 at the end.
  EventLog laterInit(Events::OnLaterInit);
  // Daily and lasting values are changed side by side: share count, daily level and share reward
  // must go back on a new day, while the New Year reward and the bacon must stay.
  world().AddDayShareNum();
  world().SetDayLevelState(1);
  player->SetReward("ShareReward2", true);
  player->SetReward("YearNormalReward1", true);
  worldInfo().Currency[0] = 7;

  // Started again the same day: nothing is reset.
  Start();
  EXPECT_EQ(world().DayShareNum(), 1);
  EXPECT_EQ(world().DayLevelState(), 1);
  EXPECT_TRUE(player->GetRewardState("ShareReward2"));

  SetDate(2026, 3, 2);
  Start();
  EXPECT_EQ(world().DayShareNum(), 0);
  EXPECT_EQ(world().DayLevelState(), -1);
  for (const char* key : {"ShareReward1", "ShareReward2", "ShareReward3"}) {
    // The reset stores false for all three keys instead of removing them, also for those this test
    // never set.
    ASSERT_TRUE(playerInfo.RewardState.contains(key)) << key;
    EXPECT_FALSE(playerInfo.RewardState.at(key)) << key;
  }
  EXPECT_TRUE(player->GetRewardState("YearNormalReward1"));
  EXPECT_EQ(bacon(), 7);
  EXPECT_EQ(laterInit.calls.size(), 2u);
}

TEST_F(WorldModelTest, NewYearBadgeShowsWhileAReachedStepHasARewardLeft) {
  auto tables = std::make_shared<GameConfigurations>(*BuiltTables());
  // 50 bacon will reach steps 1 and 2 but not 3. Each step has a normal and a Pro reward, and the
  // badge goes out only when both are taken for all reached steps.
  tables->m_YearRewardData = {{.ID = 1, .BaconNum = 10}, {.ID = 2, .BaconNum = 50}, {.ID = 3, .BaconNum = 100}};
  Start(tables);
  const auto badge = [] { return RedPointTree::Inst().GetRedPointCnt(RedPointNames::Year); };

  world().RefreshNewYearRedPoint();
  EXPECT_EQ(badge(), 0);  // no step reached

  worldInfo().ConsumeBaconNum = 50;
  world().RefreshNewYearRedPoint();
  // Four rewards are open here but the badge reads 1: it tells whether something is left, not how
  // much.
  EXPECT_EQ(badge(), 1);
  EXPECT_EQ(RedPointTree::Inst().GetRedPointCnt("Root"), 1);

  player->SetReward("YearNormalReward1", true);
  world().RefreshNewYearRedPoint();
  EXPECT_EQ(badge(), 1);  // the advertisement reward of step 1 is still there
  player->SetReward("YearProReward1", true);
  player->SetReward("YearNormalReward2", true);
  world().RefreshNewYearRedPoint();
  EXPECT_EQ(badge(), 1);
  player->SetReward("YearProReward2", true);
  world().RefreshNewYearRedPoint();
  EXPECT_EQ(badge(), 0);  // step 3 is not reached
  EXPECT_FALSE(playerInfo.RewardState.contains("YearNormalReward3"));

  // Each call adds one, so 50 + 50 = 100 reaches step 3 exactly, with its rewards still to take.
  for (int i = 0; i < 50; ++i) world().AddConsumeBaconNum();
  EXPECT_EQ(world().ConsumeBaconNum(), 100);
  world().RefreshNewYearRedPoint();
  EXPECT_EQ(badge(), 1);
}

TEST_F(WorldModelTest, CountersAndLevelModes) {
  Start();
  EventLog finished(Events::OnFinishGame);
  world().AddPlayNum();
  EXPECT_EQ(world().PlayNum(), 1);
  EXPECT_EQ(finished.calls.size(), 1u);
  // The event has no arguments, so a listener has to read the new number from the world.
  EXPECT_TRUE(finished.calls[0].empty());

  world().SetLevelType(LevelType::King);
  const KingLevelData& king = DataContral::ExcleData().m_KingLevelData.at(1);
  world().SetKingLevel(king);
  EXPECT_EQ(world().levelType, LevelType::King);
  EXPECT_EQ(world().CurrentKingData->MapID, king.MapID);
}

TEST_F(WorldModelTest, DestroyedModelsStopListening) {
  Start();
  // No models exist from here until the next Start, so both the tick and the return from offline
  // must find no listener.
  DestroyModels();
  Tick();  // would reach freed models if they still listened
  ComeBackAfter(600);
  Start();
  worldInfo().Currency[0] = 10;
  world().TimeValue = 1;
  Tick();
  EXPECT_EQ(bacon(), 11);  // one refill: only the new world listens
}

}  // namespace
}  // namespace game
