/*
 * Builds the ad button, buy button, progress bar and day countdown from the game's content and
 * checks that the parts their widgets refer to are filled in. The fixture points the engine's
 * resources at that content and makes the one canvas that Build places the prefabs under. The test
 * starts the models and sets the coins first, then builds the prefabs one after another and reads
 * their state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Slider.h"
#include "game/ui/widgets/ADButton.h"
#include "game/ui/widgets/BaseBuyButton.h"
#include "game/ui/widgets/ButtonHelper.h"
#include "game/ui/widgets/LockTimeUI.h"
#include "game/ui/widgets/ProgressUI.h"
#include "tests/game/ui/widgets/WidgetTestSupport.h"

namespace game {
namespace {

// The widget prefabs of the game's content, built the way screens place them.
class WidgetContentTest : public widget_testing::WidgetFixture {
 protected:
  WidgetContentTest() {
    engine_->resources().SetContentDir(PANFLIP_CONTENT_DIR);
    canvas = MakeCanvas();
  }
  // Content errors become test failures without stopping the run, so a null result can still reach
  // the caller, which has to assert on it. The frame stepped here lets the widgets run before
  // their state is read.
  engine::GameObject* Build(const std::string& path) {
    engine::GameObject* object = engine_->resources().Instantiate(path, canvas);
    for (const engine::ContentError& e : engine_->resources().errors().list()) ADD_FAILURE() << e.ToString();
    Step();
    return object;
  }

  engine::GameObject* canvas = nullptr;
};

TEST_F(WidgetContentTest, ThePrefabsBuildWithEveryPartTheirWidgetsLookFor) {
  Start();
  world().SetCurrency(CurrencyType::Coin, 10 - bacon());

  engine::GameObject* ad = Build("UI/Widgets/ADButton");
  ASSERT_NE(ad, nullptr);
  const ADButton* adButton = ad->GetComponent<ADButton>();
  ASSERT_NE(adButton, nullptr);
  ASSERT_TRUE(adButton->Btn && adButton->Active && adButton->UnActive);
  EXPECT_NE(ad->GetComponent<ButtonHelper>(), nullptr);
  // No ad service in this run: the grey look.
  EXPECT_FALSE(adButton->Active->activeSelf());
  EXPECT_TRUE(adButton->UnActive->activeSelf());

  engine::GameObject* buy = Build("UI/Widgets/BuyButton");
  ASSERT_NE(buy, nullptr);
  const BaseBuyButton* cost = buy->GetComponent<BaseBuyButton>();
  ASSERT_NE(cost, nullptr);
  ASSERT_TRUE(cost->NumTmp);
  EXPECT_EQ(cost->NumTmp->text(), "10");
  EXPECT_TRUE(cost->Btn->interactable());

  engine::GameObject* bar = Build("UI/Widgets/ProgressBar");
  ASSERT_NE(bar, nullptr);
  ProgressUI* progress = bar->GetComponent<ProgressUI>();
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(progress->ProgressValueSld && progress->SlowProgressValueSld && progress->ProgressFullImg &&
              progress->ProgressScaleTmp && progress->ProgressLvTmp);
  // Two references wired to the same slider would pass the null checks above, so the pair is
  // compared too.
  EXPECT_NE(progress->ProgressValueSld.Get(), progress->SlowProgressValueSld.Get());
  progress->RefreshValue(1, 4);
  EXPECT_EQ(progress->ProgressScaleTmp->text(), "1/4");

  engine::GameObject* countdown = Build("UI/Widgets/DayCountdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(countdown->GetComponent<LockTimeUI>()->TimeValue);
}

}  // namespace
}  // namespace game
