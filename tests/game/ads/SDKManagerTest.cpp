#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/MediationService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "game/ads/AdsRegistry.h"
#include "game/ads/MediationADHandler.h"
#include "game/ads/SDKManager.h"
#include "game/persistence/Const.h"
#include "game/persistence/DataContral.h"
#include "tests/game/model/ModelFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;
using model_testing::EventLog;

// The facade on a persistent object as the boot scene holds it, over the simulated service,
// with the waiting panel and the analytics recorded. 50 frames per second of real time.
class SDKManagerTest : public model_testing::ModelFixture {
 protected:
  SDKManagerTest() {
    SDKManager::ShowWaitingPanel = [this] { panel.push_back("open"); };
    SDKManager::HideWaitingPanel = [this] { panel.push_back("close"); };
    testing_support::RecordAnalyticsLines(channels_, analytics);
  }

  engine::MediationService& Service() { return engine_->Subsystem<engine::MediationService>(); }

  // Creates the facade from its registered type name and initialises it as the boot does.
  void Boot(const char* settings = "delay=1,initdelay=0.5,video=5,seed=5") {
    std::string error;
    const auto parsed = engine::MediationSettings::Parse(settings, &error);
    ASSERT_TRUE(parsed.has_value()) << error;
    // Configured before the facade is created and initialised, so the start-up already follows
    // these settings.
    Service().Configure(*parsed);
    RegisterAdsComponents(engine_->registry());
    ASSERT_TRUE(engine_->registry().Has("MediationADHandler"));
    engine::GameObject* object = engine::GameObject::Create("SDKManager");
    const nlohmann::json noFields = nlohmann::json::object();
    engine::ContentErrors errors;
    engine::FieldReader fields(noFields, "S0.json", "/objects/0/components/0", errors);
    // Created by type name with no fields set. Adding it sets Inst and also brings the handler
    // onto the same object, as the checks below show.
    object->AddComponent(engine_->registry().Create("SDKManager", fields));
    manager = SDKManager::Inst;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(BaseADHandler::Inst(), manager->ADInst.Get());
    ASSERT_NE(object->GetComponent<MediationADHandler>(), nullptr);
    EXPECT_FALSE(manager->IsReadey);
    manager->Init();
    EXPECT_TRUE(manager->IsReadey);
    // The default settings take 0.5 seconds to initialise and 1 to load, 1.5 in all, so an
    // advertisement is ready after 1.6.
    RunFor(1.6);
  }
  void RunFor(double seconds) { driver_->RunFor(seconds); }
  SDKManager::Callback Record() {
    return [this](bool result) { results.push_back(result); };
  }
  std::vector<std::string> TakeAnalytics() {
    // Hands over the lines and empties the record, so the next call sees only what came since.
    std::vector<std::string> out;
    out.swap(analytics);
    return out;
  }

  SDKManager* manager = nullptr;
  std::vector<bool> results;
  Lines panel;
  Lines analytics;
  SDKChannels channels_;  // handed to the game
};

TEST_F(SDKManagerTest, RewardThenCloseAnswersTrueOnceAFifthOfARealSecondLater) {
  engine::LogCapture log;
  Boot();
  EXPECT_TRUE(log.Contains("MAX AD Ready!!!", engine::LogLevel::Debug));
  ASSERT_TRUE(manager->IsRewardADReady());
  // Not 1, so going back to this value can be told from a plain reset to normal speed.
  DataContral::TimeScale = 0.8f;  // the speed the game returns to
  // Both logs start after Boot, so the first load is not counted.
  EventLog finished(Events::OnFinishRewardVideo);
  EventLog state(Events::OnRewardADStateChange);

  manager->ShowRewardAD("freebacon", Record());
  EXPECT_EQ(panel, Lines{"open"});
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(TakeAnalytics(), Lines{"adclick placement=freebacon"});
  EXPECT_EQ(manager->ADInst->RewardEvtName, "freebacon");
  ASSERT_TRUE(Service().IsShowing());
  EXPECT_FALSE(manager->IsRewardADReady());

  // The video runs in real time while the game stands still.
  const double gameTime = engine::Time::time();
  // Just past the 5-second video, so that the card counts as completed.
  RunFor(5.1);
  EXPECT_TRUE(Service().card()->completed());
  EXPECT_EQ(engine::Time::time(), gameTime);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(results.empty());

  // Reward earned, then closed: both end the request, only the first pays.
  Service().PressClose();
  EXPECT_EQ(engine::Time::timeScale(), 0.8f);
  EXPECT_EQ(state.calls.size(), 2u);
  EXPECT_EQ(panel.front(), "open");
  EXPECT_GE(panel.size(), 2u);
  // Closing the panel more than once is accepted, opening it again is not.
  EXPECT_TRUE(std::all_of(panel.begin() + 1, panel.end(), [](const std::string& p) { return p == "close"; }));
  EXPECT_TRUE(results.empty());
  // The answer is due after 0.2 seconds: still absent at 0.16, there by 0.26.
  RunFor(0.16);
  EXPECT_TRUE(results.empty());
  RunFor(0.1);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(finished.calls.size(), 1u);
  EXPECT_EQ(TakeAnalytics(), Lines{"adsuccess placement=freebacon"});
  // Leaves time for a wrong second answer to show, and for the next advertisement, which takes 1
  // second to load.
  RunFor(2);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(finished.calls.size(), 1u);
  // The next advertisement has loaded and said so.
  EXPECT_TRUE(manager->IsRewardADReady());
  EXPECT_EQ(state.calls.size(), 3u);
}

TEST_F(SDKManagerTest, AnAdvertisementThatEndsWithoutRewardAnswersFalseOnce) {
  // The script's three entries match the three endings below in the same order, one for each
  // advertisement shown.
  Boot("delay=0.5,initdelay=0.5,video=4,seed=5,script=player+close+fail");
  DataContral::TimeScale = 1.5f;
  EventLog finished(Events::OnFinishRewardVideo);
  // The video lasts 4 seconds, so half-way is 2 and 2.1 seconds run just past it; a video that
  // cannot be played ends within one frame.
  const std::vector<std::pair<const char*, std::function<void()>>> endings = {
      {"the player closes early", [this] {
         RunFor(1);
         Service().PressClose();  // asks first
         Service().PressClose();  // leaves
       }},
      {"the viewer leaves half-way", [this] { RunFor(2.1); }},
      {"the video cannot be played", [this] { driver_->Step(); }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    // The rounds share one facade and its records, so both are emptied before the next request.
    results.clear();
    TakeAnalytics();
    ASSERT_TRUE(manager->IsRewardADReady());
    manager->ShowRewardAD("skip", Record());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    end();
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_FALSE(Service().IsShowing());
    // The speed is back at once, while the answer still waits for its 0.2 seconds.
    EXPECT_TRUE(results.empty());
    RunFor(0.3);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(TakeAnalytics(), (Lines{"adclick placement=skip", "adfailure placement=skip result="}));
    RunFor(1);  // the next one loads
    EXPECT_EQ(results, std::vector<bool>{false});
  }
  EXPECT_EQ(finished.calls.size(), 0u);
}

TEST_F(SDKManagerTest, NotReadyAnswersFalseAtOnceWithoutShowing) {
  Boot("fill=0,delay=1,initdelay=0.5");
  EXPECT_FALSE(manager->IsRewardADReady());
  EventLog state(Events::OnRewardADStateChange);
  // A known speed, to show below that a request without an advertisement does not stop the game.
  engine::Time::SetTimeScale(1);

  bool returned = false;
  manager->ShowRewardAD("daychallenge", [&](bool result) {
    EXPECT_FALSE(returned);  // before ShowRewardAD returns
    results.push_back(result);
  });
  // Set after the call, so a callback arriving later would find it true and fail its check.
  returned = true;
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(panel, (Lines{"open", "close"}));
  EXPECT_EQ(TakeAnalytics(), (Lines{"adclick placement=daychallenge", "adfailure placement=daychallenge result=NotReady"}));
  EXPECT_FALSE(Service().IsShowing());
  EXPECT_EQ(state.calls.size(), 0u);
  // No callback is left to arrive later.
  RunFor(1);
  EXPECT_EQ(results, std::vector<bool>{false});

  // With the debug switch on, the waiting panel stays shut.
  panel.clear();
  DataContral::IsDebug = true;
  // The debug switch skips the opening but not the closing, and does not turn the answer into a
  // yes.
  manager->ShowRewardAD("daychallenge", Record());
  EXPECT_EQ(panel, Lines{"close"});
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(SDKManagerTest, ARequestDuringAnotherGetsFalseAndTheFirstStillEnds) {
  Boot();
  std::vector<bool> first;
  manager->ShowRewardAD("baconbox", [&](bool r) { first.push_back(r); });
  // 1 second here and 4.1 below pass the 5-second video of the first request, which the second one
  // neither ends nor restarts.
  RunFor(1);
  manager->ShowRewardAD("finishbacon", Record());
  EXPECT_EQ(results, std::vector<bool>{false});
  RunFor(4.1);
  Service().PressClose();
  RunFor(0.3);
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(SDKManagerTest, HandlerAskedToShowWhenNothingIsReadyEndsAtOnce) {
  Boot("fill=0");
  DataContral::TimeScale = 1;
  EventLog state(Events::OnRewardADStateChange);
  // Goes straight to the handler, past the facade. The handler answers, drops its callback and
  // reports one state change, where a refusal by the facade reports none.
  manager->ADInst->ShowVideo("skiptip", Record());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(state.calls.size(), 1u);
  EXPECT_FALSE(manager->ADInst->VideoCB);
}

TEST_F(SDKManagerTest, FailedInitialisationLeavesEveryRequestUnready) {
  engine::LogCapture log;
  Boot("init=fail,initdelay=0.5,delay=0");
  // This flag is true although initialisation failed, so it says no more than that Init has run;
  // the handler's IsInit tells whether the service came up.
  EXPECT_TRUE(manager->IsReadey);
  EXPECT_TRUE(log.Contains("ATSDKInit-fail", engine::LogLevel::Debug));
  EXPECT_FALSE(manager->ADInst->IsInit());
  // With a loading delay of 0, 10 seconds would be ample for an advertisement if loading took
  // place.
  RunFor(10);
  EXPECT_FALSE(manager->IsRewardADReady());
  manager->ShowRewardAD("king3", Record());
  EXPECT_EQ(results, std::vector<bool>{false});
  // The app key must stay out of the log, on the failure path too.
  for (const engine::LogLine& line : log.Lines())
    EXPECT_EQ(line.text.find(std::string(Const::AppKey)), std::string::npos) << line.text;
}

TEST_F(SDKManagerTest, ClosingTheCardAfterTheFacadeIsGoneIsHarmless) {
  Boot();
  manager->ShowRewardAD("meatskin3", Record());
  RunFor(5.1);
  // The manager pointer dangles from here on, so the checks below use the static pointers, which
  // are null once the object is destroyed.
  engine::GameObject::DestroyImmediate(&manager->gameObject());
  EXPECT_EQ(SDKManager::Inst, nullptr);
  EXPECT_EQ(BaseADHandler::Inst(), nullptr);
  Service().PressClose();
  // Longer than the 0.2-second answer delay: the request went with the facade, and its callback is
  // not run.
  RunFor(0.5);
  EXPECT_TRUE(results.empty());
}

TEST_F(SDKManagerTest, InterstitialsFollowThePlayCountAndEndAtNormalSpeed) {
  Start();
  Boot();
  auto* handler = static_cast<MediationADHandler*>(manager->ADInst.Get());
  // With no plays and with one play nothing starts; after the second AddPlayNum the next try sets
  // the callback.
  for (int played = 0; played <= 1; ++played) {
    manager->TryShowInterstitialAD();
    EXPECT_FALSE(handler->InterstitialCB) << played;
    world().AddPlayNum();
  }
  manager->TryShowInterstitialAD();
  ASSERT_TRUE(handler->InterstitialCB);
  EXPECT_EQ(handler->InterstitialEvtName, "");

  // Three different speeds tell the outcomes apart: an interstitial ends at 1, not at the 0.5 a
  // rewarded video would return to, nor at the current 2.
  DataContral::TimeScale = 0.5f;
  engine::Time::SetTimeScale(2);
  // The end is delivered by calling the handler directly, without waiting for the simulated
  // service.
  handler->OnInterstitialHiddenEvent(std::string(Const::InterstitialID));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(handler->InterstitialCB);
}

TEST_F(SDKManagerTest, SharingAnswersWhetherTheTextGotOut) {
  Boot();
  const std::string text = "这游戏特别上头，快来试试！";

  // No share channel and no clipboard in this run: not shared.
  engine::LogCapture log;
  manager->Share(text, Record());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("no clipboard in this run; nothing was copied", engine::LogLevel::Warning));

  // Desktop: the text goes to the clipboard.
  auto platform = engine::Platform::Create({.mode = engine::RunMode::Headless});
  ASSERT_NE(platform, nullptr);
  engine::InputSystem::Get().SetPlatform(platform.get());
  manager->Share(text, Record());
  EXPECT_EQ(platform->ClipboardText(), text);
  engine::InputSystem::Get().SetPlatform(nullptr);

  // A channel that refuses.
  channels_.ShareChannel = [](const std::string&) { return false; };
  manager->Share(text, Record());
  // The debug switch answers yes at once, whatever the channel.
  DataContral::IsDebug = true;
  manager->Share(text, Record());
  EXPECT_EQ(results, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace game
