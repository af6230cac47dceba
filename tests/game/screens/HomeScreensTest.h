#pragma once
// The home screens in the real game: the game's own content and registry, the persistent services
// and records as the boot sets them up (headless, 50 frames per second on a manual clock, saving
// into a folder of the test's own, the simulated ad service answering quickly), and the home
// scene, whose first frame opens the home screen. Helpers press buttons by path, reconfigure the ad service and watch the
// panel stack and the scenes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/MediationService.h"
#include "engine/ads/MediationSettings.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/GameRegistry.h"
#include "game/GameState.h"
#include "game/ads/SDKManager.h"
#include "game/audio/AudioControl.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameSupport.h"
#include "game/level/LevelRegistry.h"
#include "game/level/LevelScreens.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/WorldInfo.h"
#include "game/scenes/SceneControl.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/MainPanel.h"
#include "game/ui/badges/RedPointTree.h"
#include "game/ui/core/UIRoot.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/PanelDriver.h"
#include "tests/support/SimulatedAds.h"
#include "tests/support/TempDir.h"

namespace game::home_testing {

class HomeFixture : public ::testing::Test, public testing_support::PanelDriver<HomeFixture> {
  friend class testing_support::PanelDriver<HomeFixture>;  // steps frames

 protected:
  static constexpr double kFps = 50;
  // The ad service of these runs: ready soon after boot, one-second videos watched to the end.
  static constexpr const char* kAds = "delay=0.2,initdelay=0.1,video=1,auto=watch,seed=3";

  // `withAudio`: the sound service too (its music clip is large, so only the test that listens
  // to it pays for loading it).
  explicit HomeFixture(bool withAudio = false) {
    ResetGameState();
    engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .clockOnly = true});
    auto clock = std::make_unique<engine::ManualClock>(engine::DateTime::FromCivil(2026, 12, 22, 9, 0, 0), 8 * 3600);
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineDef{.clock = std::move(clock), .seed = 5, .contentDir = PANFLIP_CONTENT_DIR});
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, kFps, clock_);
    RegisterGameComponents(engine_->registry());
    RegisterLevelComponents(engine_->registry());
    RegisterHomeScreens(engine_->registry());
    ConfigureGame({.saveDir = saves_.str()});
    engine::UISystem::Get().SetScreenSize({1080, 2340});
    SetAds(kAds);
    testing_support::RecordAnalyticsLines(channels_, analytics);

    // The persistent services as the boot scene holds them, and the records as the boot loads
    // them; then the home scene, whose first frame opens the home screen.
    for (const char* pool : {"Pool/Pool_OBJ", "Pool/Pool_Effect", "Pool/Pool_Sound"}) engine_->resources().Instantiate(pool);
    engine_->resources().Instantiate("UI/UIRoot");
    engine::GameObject::Create("GameSupport")->AddComponent<GameSupport>();
    if (withAudio) {
      engine::GameObject* audio = engine::GameObject::Create("AudioControl");
      audio->AddComponent<engine::AudioSourceComponent>()->SetLoop(true);
      audio->AddComponent<AudioControl>();
    }
    EXPECT_TRUE(DataContral::LoadData(nullptr));
    engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>()->Init();
    EXPECT_TRUE(engine_->scenes().LoadSceneNow("ReadyScene"));
    Step();
    booted_ = home() != nullptr;
    EXPECT_TRUE(booted_) << "the home screen did not open";
    RunFor(0.3);  // the first advertisement loads; the home screen's bar takes pointers
  }

  ~HomeFixture() override {
    engine_->NotifyQuit();
    driver_.reset();
    engine_.reset();
    ResetGameState();
    engine::AudioService::SetDefaults({});
  }


  // How the ad service behaves from now on (see MediationSettings).
  void SetAds(const std::string& settings) {
    ASSERT_TRUE(testing_support::ConfigureAds(*engine_, settings));
  }

  void Step(int frames = 1) { driver_->Step(frames); }
  void RunFor(double seconds) { Step(static_cast<int>(std::lround(seconds * kFps))); }
  bool RunUntil(const std::function<bool()>& pred, double seconds) { return driver_->RunUntil(pred, seconds); }

  MainPanel* home() const { return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr; }
  WorldModel& world() const { return *DataContral::CurrentWorld(); }
  WorldInfo& worldInfo() const { return world().Info; }
  int bacon() const { return static_cast<int>(world().GetCurrency(CurrencyType::Coin)); }
  // Sets the bacon balance to `amount`.
  void SetBacon(int amount) const { world().SetCurrency(CurrencyType::Coin, amount - bacon()); }
  std::string SceneName() const { return engine_->scenes().activeSceneName(); }

  template <class T>
  T* Open() const {
    return UIRoot::Inst ? UIRoot::Inst->Get<T>() : nullptr;
  }


  testing_support::TempDir saves_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  std::vector<std::string> analytics;
  SDKChannels channels_;  // handed to the game
  bool booted_ = false;
};

}  // namespace game::home_testing
