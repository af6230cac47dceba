/*
 * Checks how system finger ids are mapped to small pointer ids, and how pressed pointers are
 * released together when focus is lost.
 */
#include <gtest/gtest.h>

#include "engine/platform/PointerTracker.h"

namespace engine {
namespace {

TEST(PointerTracker, TouchesGetTheLowestFreeIdWhateverTheSystemCallsThem) {
  PointerTracker t;
  EXPECT_EQ(t.TouchDown(9001, {1, 1}, {2, 2}), 1);
  EXPECT_EQ(t.TouchDown(0, {3, 3}, {6, 6}), 2);
  EXPECT_EQ(t.TouchDown(9001, {4, 4}, {8, 8}), 1) << "a finger already down keeps its id";
  EXPECT_EQ(t.TouchUp(9001), 1);
  EXPECT_EQ(t.TouchDown(77, {5, 5}, {10, 10}), 1) << "freed ids are reused";
  // System id 0 is an ordinary finger, and it keeps id 2 although id 1 was freed and reused
  // meanwhile.
  EXPECT_EQ(t.TouchMoved(0, {7, 7}, {14, 14}), 2);
  EXPECT_EQ(t.TouchMoved(12345, {0, 0}, {0, 0}), std::nullopt);
  EXPECT_EQ(t.TouchUp(12345), std::nullopt);
}

TEST(PointerTracker, FocusLossReleasesEveryPressedPointerOnce) {
  PointerTracker t;
  t.MouseDown({10, 20}, {20, 40});
  t.MouseMoved({11, 21}, {22, 42});
  t.TouchDown(5, {1, 2}, {2, 4});
  EXPECT_TRUE(t.MousePressed());

  // The mouse comes first and carries its last moved position, not the one where it was pressed.
  // Fingers count from 1 independently of it.
  const auto released = t.ReleaseAll();
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ(released[0].id, PointerTracker::kMouse);
  EXPECT_FALSE(released[0].isTouch);
  EXPECT_EQ(released[0].position, (Vec2{11, 21}));
  EXPECT_EQ(released[0].canvasPosition, (Vec2{22, 42}));
  EXPECT_EQ(released[1].id, 1);
  EXPECT_TRUE(released[1].isTouch);

  // The system's own releases that follow are not reported a second time.
  EXPECT_FALSE(t.MouseUp());
  EXPECT_EQ(t.TouchUp(5), std::nullopt);
  EXPECT_TRUE(t.ReleaseAll().empty());
}

}  // namespace
}  // namespace engine
