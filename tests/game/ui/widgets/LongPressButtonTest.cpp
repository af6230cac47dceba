#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/ui/widgets/LongPressButton.h"
#include "tests/game/ui/widgets/WidgetTestSupport.h"

namespace game {
namespace {

// 1000 frames per second, so that an interval is measured to the millisecond.
class LongPressButtonTest : public widget_testing::WidgetFixture {
 protected:
  static constexpr double kFrame = 0.001;

  LongPressButtonTest() {
    SetFrameRate(1 / kFrame);
    engine::GameObject* object = MakeImage("Add", MakeCanvas(), {0, 0}, {200, 200});
    button = object->AddComponent<LongPressButton>();
    button->onClick.AddListener([this] { clicks.push_back(engine::Time::time()); });
    button->OnUnableClickEvt.AddListener([this] { ++unable; });
    Step();
  }

  // Holds the button for `seconds`, then lets go; the times of the clicks, from the press on.
  std::vector<double> Hold(double seconds) {
    clicks.clear();
    Down(At({0, 0}));
    Step();
    const double start = engine::Time::time();
    RunFor(seconds);
    Up(At({0, 0}));
    Step();
    for (double& t : clicks) t -= start;
    return clicks;
  }

  LongPressButton* button = nullptr;
  std::vector<double> clicks;
  int unable = 0;
};

TEST_F(LongPressButtonTest, RepeatsAfterTwoSecondsWithIntervalsShrinkingToThreeHundredths) {
  struct Case {
    double hold;
    // Seconds from the press to the first repeat, then between one repeat and the next.
    std::vector<double> gaps;
  };
  const Case cases[] = {
      {1.9, {}},
      {2.1, {}},
      {2.2, {2.15}},
      {2.5, {2.15, 0.13, 0.11, 0.09}},
      {2.9, {2.15, 0.13, 0.11, 0.09, 0.07, 0.05, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03}},
      // Let go, it starts over from 0.15 s.
      {2.2, {2.15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.hold << " s");
    const std::vector<double> got = Hold(c.hold);
    // Letting go gives the normal click on top of the repeats.
    ASSERT_EQ(got.size(), c.gaps.size() + 1);
    for (size_t i = 0; i < c.gaps.size(); ++i) {
      const double gap = got[i] - (i == 0 ? 0 : got[i - 1]);
      // A repeat comes on the first frame after its interval has passed.
      EXPECT_NEAR(gap, c.gaps[i], 3 * kFrame) << "repeat " << i;
    }
    EXPECT_NEAR(got.back(), c.hold, 2 * kFrame);
    EXPECT_FLOAT_EQ(button->TrigerEvtTime, LongPressButton::kFirstInterval);
    EXPECT_EQ(button->LongPressTimeValue, 0);
  }
}

TEST_F(LongPressButtonTest, AnUnusableButtonNeitherRepeatsNorClicksButSaysSo) {
  button->SetInteractable(false);
  EXPECT_TRUE(Hold(2.5).empty());
  EXPECT_FLOAT_EQ(button->TrigerEvtTime, LongPressButton::kFirstInterval);
  EXPECT_EQ(unable, 1);
  button->SetInteractable(true);
  Hold(0.1);
  EXPECT_EQ(unable, 1);
}

}  // namespace
}  // namespace game
