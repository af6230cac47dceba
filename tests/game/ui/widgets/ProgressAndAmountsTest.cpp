/*
 * Checks the progress bar pair and the currency tip, two widgets that find their parts among their
 * children. Both are built inactive, filled with those parts and only then switched on, so that
 * they wake with everything in place. The tests then feed them amounts and read back slider
 * values, shortened number texts and, for the tip, which row each text has been moved to. The
 * exact bar and the texts change at once, while the trailing bar needs frames to pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/ui/widgets/CurrencyTip.h"
#include "game/ui/widgets/ProgressUI.h"
#include "tests/game/ui/widgets/WidgetTestSupport.h"

namespace game {
namespace {

class ProgressAndAmountsTest : public widget_testing::WidgetFixture {
 protected:
  // The progress widget's parts as its layouts name them.
  ProgressUI* MakeProgress(bool showFull) {
    engine::GameObject* object = MakeRect("Progress", MakeCanvas(), {0, 0}, {600, 60});
    object->SetActive(false);
    engine::GameObject* slow = MakeImage("ProgressValue", object);
    slow->AddComponent<engine::Slider>();
    // The two bars share one name and just their nesting tells them apart, so the second has to be
    // a child of the first.
    MakeImage("ProgressValue", slow)->AddComponent<engine::Slider>();
    MakeImage("ProgressFull", object);
    MakeText("ProgressScale", object);
    MakeText("ProgressLv", object);
    auto* progress = object->AddComponent<ProgressUI>();
    // Set before the object is switched on, because the full mark's first state depends on it.
    progress->IsShowFull = showFull;
    object->SetActive(true);
    return progress;
  }
};

TEST_F(ProgressAndAmountsTest, TheTrailingBarFollowsTheExactBarInAFifteenthOfASecond) {
  ProgressUI* progress = MakeProgress(false);
  EXPECT_FALSE(progress->ProgressFullImg->gameObject().activeSelf());
  progress->RefreshValue(3, 10);
  EXPECT_FLOAT_EQ(progress->ProgressValueSld->value(), 0.3f);
  EXPECT_EQ(progress->ProgressScaleTmp->text(), "3/10");
  Step(4);  // 0.08 s of 0.15, linear
  // After 0.08 s the bar should be at 0.3 * 0.08 / 0.15 = 0.16. One frame of 0.02 s moves it by
  // 0.04, so the tolerance is less than a frame's worth.
  EXPECT_NEAR(progress->SlowProgressValueSld->value(), 0.3f * 0.08f / 0.15f, 0.03f);
  // A new value takes over from where the trailing bar is.
  progress->RefreshValue(0.6f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(progress->SlowProgressValueSld->value(), 0.6f);

  progress->SetInfo("已满");
  EXPECT_EQ(progress->ProgressScaleTmp->text(), "已满");
  // No goal yet: no progress, not a broken bar.
  progress->RefreshValue(5, 0);
  // 5/0 would be infinite as a ratio, so the bar takes 0 while the text still shows both numbers.
  EXPECT_EQ(progress->ProgressValueSld->value(), 0);
  EXPECT_EQ(progress->ProgressScaleTmp->text(), "5/0");
}

TEST_F(ProgressAndAmountsTest, WithTheFullLookTheTrailingBarStaysFullAndTheMarkShowsAtOne) {
  ProgressUI* progress = MakeProgress(true);
  EXPECT_TRUE(progress->ProgressFullImg->gameObject().activeSelf());
  progress->RefreshValue(2500, 5000);
  EXPECT_EQ(progress->ProgressScaleTmp->text(), "2.5K/5K");
  EXPECT_FALSE(progress->ProgressFullImg->gameObject().activeSelf());
  // The exact bar is at one half here, but in this mode the trailing bar does not follow it.
  EXPECT_EQ(progress->SlowProgressValueSld->value(), 1);
  progress->RefreshValue(1);
  EXPECT_TRUE(progress->ProgressFullImg->gameObject().activeSelf());
}

TEST_F(ProgressAndAmountsTest, ACurrencyTipFillsTheFirstRowThenTheSecondAndHidesNothingAmounts) {
  engine::GameObject* tip = MakeRect("CurrencyTip", MakeCanvas(), {0, 0}, {600, 300});
  tip->SetActive(false);
  engine::GameObject* row1 = MakeRect("Group1", tip, {0, 60}, {600, 100});
  row1->AddComponent<engine::HorizontalLayoutGroup>();
  engine::GameObject* row2 = MakeRect("Group2", tip, {0, -60}, {600, 100});
  row2->AddComponent<engine::HorizontalLayoutGroup>();
  std::vector<engine::Text*> texts;
  // The texts start in the second row, so finding any in the first one later proves that they were
  // moved.
  for (const char* name : {"A", "B", "C", "D"}) texts.push_back(MakeText(name, row2));
  auto* currency = tip->AddComponent<CurrencyTip>();
  tip->SetActive(true);
  ASSERT_EQ(currency->Currents.size(), 4u);

  currency->RefreshData({5, 0, 7, 9});
  // Of 5, 0, 7 and 9, the first row takes 5 and 7 and is then full, so 9 goes to the second. The 0
  // uses up no place: its text is hidden and kept under the tip.
  ASSERT_EQ(row1->childCount(), 2);
  EXPECT_EQ(row1->GetChild(0), &texts[0]->gameObject());
  EXPECT_EQ(row1->GetChild(1), &texts[2]->gameObject());
  ASSERT_EQ(row2->childCount(), 1);
  EXPECT_EQ(row2->GetChild(0), &texts[3]->gameObject());
  EXPECT_FALSE(texts[1]->gameObject().activeSelf());
  EXPECT_EQ(texts[1]->gameObject().parent(), tip);
  EXPECT_EQ(texts[2]->text(), "7");

  // Refreshed, every text starts over under the tip; amounts get units, the first one a bonus.
  currency->RefreshData({1500, 3}, 1200);
  EXPECT_EQ(texts[0]->text(), "1.5K<color=#00ff00>(+1.2K)</color>");
  EXPECT_EQ(texts[1]->text(), "3");
  // Hidden by the 0 of the last refresh, this text has to be switched on again.
  EXPECT_TRUE(texts[1]->gameObject().activeSelf());
  EXPECT_EQ(row1->childCount(), 2);
  EXPECT_EQ(row2->childCount(), 0);
  // This text had an amount last time and has none now, so it must leave its row.
  EXPECT_EQ(texts[2]->gameObject().parent(), tip);

  // More amounts than texts: the extra ones are left out, not a crash.
  currency->RefreshData({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(row1->childCount() + row2->childCount(), 4);
  // One more frame lets the row layouts run over the texts just moved.
  Step();
}

}  // namespace
}  // namespace game
