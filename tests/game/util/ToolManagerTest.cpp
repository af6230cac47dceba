/*
 * Checks ToolManager's weighted and distinct random picks, its delayed actions and its object and
 * string helpers. The fixture gives each test a fresh engine with seed 1 and a manual clock, so
 * time moves with the frames that Step runs. Logged messages are read through a LogCapture, which
 * is created before the call that logs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/util/ToolManager.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using ToolManagerTest = testing_support::EngineFixture;

TEST_F(ToolManagerTest, WeightedPicks) {
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ToolManager::GetIndexByWeight({0, 0, 5}), 2);
  std::vector<int> weights{500, 300, 150};
  // A picked index has its weight set to zero in the caller's vector, which keeps the second pick
  // from repeating the first.
  const std::vector<int> picks = ToolManager::GetIndexsByWeight(2, weights);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_NE(picks[0], picks[1]);
  for (int p : picks) EXPECT_EQ(weights[static_cast<size_t>(p)], 0);

  engine::LogCapture capture;
  EXPECT_EQ(ToolManager::GetIndexByWeight({0, 0}), -1);
  EXPECT_TRUE(capture.Contains("1---1"));

  // The distribution follows the weights (seeded, so this is exact for the build).
  int counts[2] = {0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[ToolManager::GetIndexByWeight({3, 1})];
  EXPECT_NEAR(counts[0] / 4000.0, 0.75, 0.03);
}

TEST_F(ToolManagerTest, DistinctRandoms) {
  engine::LogCapture capture;
  EXPECT_FALSE(ToolManager::getRandoms(3, 0, 1).has_value());
  EXPECT_TRUE(capture.Contains("参数不对！", engine::LogLevel::Error));
  // The upper bound is exclusive: five distinct values from 10 to 15 must be 10 to 14. Their order
  // is random, hence the sort.
  const auto values = ToolManager::getRandoms(5, 10, 15);
  ASSERT_TRUE(values.has_value());
  std::vector<int> sorted = *values;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{10, 11, 12, 13, 14}));
}

TEST_F(ToolManagerTest, DelayedActionsInGameAndRealTime) {
  int game = 0, real = 0, next = 0;
  ToolManager::DoAction(0.1f, [&] { ++game; });
  ToolManager::DoActionRealtime(0.1f, [&] { ++real; });
  ToolManager::DoAction([&] { ++next; });
  engine::Time::SetTimeScale(0);
  Step();
  EXPECT_EQ(next, 1);
  // With the frame before, six frames of 0.02 s make 0.12 s of real time, past the 0.1 s delay,
  // while game time stands still at scale 0.
  Step(5);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  engine::Time::SetTimeScale(1);
  Step(5);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(ToolManager::inst(), ToolManager::inst());
}

TEST_F(ToolManagerTest, ObjectHelpers) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("c" + std::to_string(i), parent);
  ToolManager::SetAllChildActiveState(*parent, true, {1});
  EXPECT_TRUE(parent->GetChild(0)->activeSelf());
  EXPECT_FALSE(parent->GetChild(1)->activeSelf());
  EXPECT_TRUE(parent->GetChild(2)->activeSelf());
  // Listed indexes end up opposite to the flag, so child 2 stays active while child 0 is switched
  // off.
  ToolManager::SetAllChildActiveState(*parent, false, {2});
  EXPECT_FALSE(parent->GetChild(0)->activeSelf());
  EXPECT_TRUE(parent->GetChild(2)->activeSelf());
  EXPECT_EQ(ToolManager::RemoveNumbers("ShareReward12"), "ShareReward");
}

}  // namespace
}  // namespace game
