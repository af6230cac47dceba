/*
 * Checks the player model against the record it works on: calls go through the model, and the
 * tests then look into playerInfo to see what was stored. Start builds the model over that record,
 * so a test that needs a special stored state changes the record first. Time passes only through
 * Tick and ComeBackAfter, which raise the game's time events.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/model/ModelFixture.h"

namespace game {
namespace {

using model_testing::EventLog;

class PlayerModelTest : public model_testing::ModelFixture {};

TEST_F(PlayerModelTest, ColoursAreClampedIntoTheListAndAnnounced) {
  Start();
  ASSERT_EQ(player->BackColorList.size(), 6u);
  EXPECT_EQ(player->CurrentColor(), engine::Color::FromHex(0xF5EFEB));
  EXPECT_EQ(player->BackColorList[3], engine::Color::FromHex(0x00ADB5));
  EventLog changed(Events::OnColorChange);
  // With six colours the valid indices are 0 to 5, so 9 becomes 5 and -1 becomes 0. Each row
  // changes the stored index, which accounts for the four events.
  const std::pair<int, int> cases[] = {{2, 2}, {9, 5}, {-1, 0}, {5, 5}};
  for (const auto& [asked, expected] : cases) {
    player->SetColor(asked);
    EXPECT_EQ(player->CurrentColorIndex(), expected) << asked;
    EXPECT_EQ(playerInfo.CurrentColorIndex, expected) << asked;
  }
  EXPECT_EQ(player->CurrentColor(), engine::Color::FromHex(0xEEEEEE));
  EXPECT_EQ(changed.calls.size(), 4u);

  // Written past SetColor, so the bad index stays in the record. CurrentColor has to clamp for
  // itself when reading, or it would read beyond the list.
  playerInfo.CurrentColorIndex = 40;  // an edited save
  EXPECT_EQ(player->CurrentColor(), engine::Color::FromHex(0xEEEEEE));
}

TEST_F(PlayerModelTest, ReadingAKeyedStoreEntersTheMissingKey) {
  Start();
  EXPECT_FALSE(player->GetRewardState("X"));
  ASSERT_TRUE(playerInfo.RewardState.contains("X"));
  EXPECT_FALSE(playerInfo.RewardState.at("X"));
  player->SetReward("X", true);
  EXPECT_TRUE(player->GetRewardState("X"));

  // With false the counter is just read; with true it goes up first and the new value is returned.
  EXPECT_EQ(player->GetEventNum("King2", false), 0);
  EXPECT_TRUE(playerInfo.EventNum.contains("King2"));
  EXPECT_EQ(player->GetEventNum("King2", true), 1);
  EXPECT_EQ(player->GetEventNum("King2", true), 2);
  player->ResetEventNum("King2");
  EXPECT_EQ(playerInfo.EventNum.at("King2"), 0);
  // Unlike the reads above, a reset leaves an unknown key out of the store.
  player->ResetEventNum("Never");
  EXPECT_FALSE(playerInfo.EventNum.contains("Never"));

  player->AddCustomInfo("Dev");
  player->AddCustomInfo("Dev");
  EXPECT_EQ(player->GetCustomInfo("Dev"), 2);
  EXPECT_EQ(player->GetCustomInfo("Other"), 0);
  EXPECT_TRUE(playerInfo.CustomInfo.contains("Other"));
}

TEST_F(PlayerModelTest, CountDownTimersRunDownWithTimeAndTimeAway) {
  Start();
  player->SetEventTime("Long", 200);
  player->SetEventTime("Short", 30);
  EXPECT_EQ(player->GetEventTime("Zero"), 0);
  Tick(2);
  EXPECT_EQ(player->GetEventTime("Long"), 198);
  // Time away counts in whole seconds: 90 of the 90.7 come off, so 198 becomes 108. Short had 28
  // left and stops at 0 instead of going negative.
  ComeBackAfter(90.7f);
  EXPECT_EQ(player->GetEventTime("Long"), 108);
  EXPECT_EQ(player->GetEventTime("Short"), 0);
  EXPECT_EQ(player->GetEventTime("Zero"), 0);
}

TEST_F(PlayerModelTest, ARecordWithoutAWorldGetsAFreshOne) {
  playerInfo.WorldInfos.clear();
  engine::LogCapture log;
  Start();
  ASSERT_EQ(playerInfo.WorldInfos.size(), 1u);
  ASSERT_EQ(player->WorldModels.size(), 1u);
  // The world model works on the record's own entry, not on a copy, so what it changes is what
  // gets saved.
  EXPECT_EQ(&world().Info, &playerInfo.WorldInfos[0]);
  EXPECT_EQ(world().ID, 1);
  EXPECT_EQ(bacon(), 30);
  EXPECT_TRUE(log.Contains("PlayerModel: the player record has no world; a fresh one is used"));
}

}  // namespace
}  // namespace game
