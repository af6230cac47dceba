#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/BaseADHandler.h"
#include "game/ads/SDKManager.h"
#include "game/ui/widgets/ADButton.h"
#include "tests/game/ui/widgets/WidgetTestSupport.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/SimulatedAds.h"

namespace game {
namespace {

// The advertisement button over the simulated ad service, with the facade as the boot makes it
// (initialised at once; the first advertisement loads 1.5 s later) and the analytics recorded.
class ADButtonFixture : public widget_testing::WidgetFixture {
 protected:
  ADButtonFixture() {
    testing_support::RecordAnalyticsLines(channels_, analytics);
  }

  void BootAds(const std::string& settings) {
    ASSERT_TRUE(testing_support::StartAdsFacade(*engine_, settings));
  }

  // An advertisement button with its two looks, as the layouts build it.
  ADButton* MakeADButton() {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* object = MakeImage("ADButton", canvas, {0, 0}, {400, 160});
    button = object->AddComponent<engine::Button>();
    MakeImage("Active", object);
    MakeImage("UnActive", object);
    ADButton* ad = object->AddComponent<ADButton>();
    Step();
    return ad;
  }

  // Pressable, with the "Active" look and not the "UnActive" one (or the other way round).
  void ExpectLook(const ADButton& ad, bool ready) {
    EXPECT_EQ(button->interactable(), ready);
    EXPECT_EQ(ad.Active->activeSelf(), ready);
    EXPECT_EQ(ad.UnActive->activeSelf(), !ready);
  }

  engine::Button* button = nullptr;
  std::vector<std::string> analytics;
  SDKChannels channels_;  // handed to the game
  std::vector<bool> results;
};

using ADButtonTest = ADButtonFixture;

TEST_F(ADButtonTest, LooksAndPressabilityFollowTheAdvertisementState) {
  BootAds("delay=1,initdelay=0.5,video=2,auto=watch,seed=3");
  ADButton* ad = MakeADButton();
  ExpectLook(*ad, false);
  // Tapped while greyed, it says why instead of doing nothing.
  {
    engine::LogCapture log;
    Tap(At({0, 0}));
    EXPECT_TRUE(log.Contains(std::string("ADButton: ") + ADButton::kLoadingText));
  }

  // The first advertisement loads and the service says so.
  RunFor(1.6);
  ASSERT_TRUE(SDKManager::Inst->IsRewardADReady());
  ExpectLook(*ad, true);

  // A button that was hidden checks again when it shows: it missed nothing it needs.
  ad->gameObject().SetActive(false);
  button->SetInteractable(false);
  ad->gameObject().SetActive(true);
  ExpectLook(*ad, true);

  // Once destroyed it stops listening; the next state change reaches nothing.
  engine::GameObject::DestroyImmediate(&ad->gameObject());
  EvtDispatcher::Trigger(Events::OnRewardADStateChange);
}

TEST_F(ADButtonTest, ATapStartsOneAdvertisementAndTheButtonWaitsForTheNextOne) {
  BootAds("delay=1,initdelay=0.5,video=2,auto=watch,seed=3");
  ADButton* ad = MakeADButton();
  RunFor(1.6);
  ASSERT_TRUE(button->interactable());
  button->onClick.AddListener([&] { ad->ShowRewardAD("FreeBacon", [&](bool paid) { results.push_back(paid); }); });

  Tap(At({0, 0}));
  EXPECT_FALSE(button->interactable());
  {
    // Greyed for its own request: a second tap is quietly ignored.
    engine::LogCapture log;
    Tap(At({0, 0}));
    EXPECT_FALSE(log.Contains(std::string("ADButton: ") + ADButton::kLoadingText));
  }
  RunFor(2.5);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "adclick placement=freebacon"), 1);

  // The service reported the end (not ready until the next one loads), then the next load.
  RunFor(1.2);
  ExpectLook(*ad, true);
}

// What the caller hears from one request, by how the advertisement goes.
struct RewardCase {
  const char* name;
  const char* settings;  // of the simulated service; empty = no ad service in this run
  bool paid;
  friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

class ADButtonRewardTest : public ADButtonFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ADButtonRewardTest, PassesTheResultOnUnchangedAndOnlyOnce) {
  const RewardCase& c = GetParam();
  engine::LogCapture log;
  const bool hasService = c.settings[0] != '\0';
  if (hasService) BootAds(c.settings);
  ADButton* ad = MakeADButton();
  RunFor(1.6);

  ad->ShowRewardAD("SkipTip", [&](bool paid) { results.push_back(paid); });
  EXPECT_FALSE(button->interactable()) << "no second request while this one runs";
  RunFor(3);
  EXPECT_EQ(results, std::vector<bool>{c.paid});
  if (hasService) {
    EXPECT_EQ(analytics.front(), "adclick placement=skiptip");
  } else {
    EXPECT_TRUE(log.Contains("ADButton: no ad service in this run; \"skiptip\" is not rewarded", engine::LogLevel::Warning));
  }
  RunFor(2);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(button->interactable(), hasService && SDKManager::Inst->IsRewardADReady());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ADButtonRewardTest,
                         ::testing::Values(RewardCase{"Watched", "delay=1,initdelay=0.5,video=2,auto=watch", true},
                                           RewardCase{"ClosedEarly", "delay=1,initdelay=0.5,video=2,auto=close", false},
                                           RewardCase{"CannotPlay", "delay=1,initdelay=0.5,auto=fail", false},
                                           RewardCase{"NothingLoaded", "fill=0,delay=1,initdelay=0.5", false},
                                           RewardCase{"NoAdService", "", false}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
