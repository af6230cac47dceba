#pragma once
// The system screens over the game's own content: the real UI root and layouts, the pools, the
// widgets, and the game-state models built over fresh records (ModelFixture), saving into a
// folder of the test's own. Helpers press buttons by path and watch what the panel stack holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/UISystem.h"
#include "game/ads/SDKManager.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/core/GameSupport.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/SystemScreens.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"
#include "game/persistence/RecordStore.h"
#include "game/ui/widgets/WidgetRegistry.h"
#include "tests/game/model/ModelFixture.h"
#include "tests/support/PanelDriver.h"

namespace game::system_screens_testing {

class SystemScreensFixture : public model_testing::ModelFixture,
                             public testing_support::PanelDriver<SystemScreensFixture> {
  friend class testing_support::PanelDriver<SystemScreensFixture>;  // steps frames

 protected:
  SystemScreensFixture() {
    GameSupport::ResetListeners();
    UIRoot::CanShowPanel = true;
    engine_->resources().SetContentDir(PANFLIP_CONTENT_DIR);
    engine::ComponentRegistry& registry = engine_->registry();
    engine::RegisterUIComponents(registry);
    engine::RegisterSceneComponents(registry);
    RegisterAudioAndPoolComponents(registry);
    RegisterPanelComponents(registry);
    RegisterWidgetComponents(registry);
    RegisterHomeScreens(registry);  // the home screen and the bacon offer, which these open
    RegisterSystemScreens(registry);
    engine::EventSystem::Get();
    engine::UISystem::Get().SetScreenSize({1080, 2340});
    engine::Resources::Get().Instantiate("Pool/Pool_OBJ");
    engine::Resources::Get().Instantiate("UI/UIRoot");
    root_ = UIRoot::Inst;
    Start();
  }

  ~SystemScreensFixture() override {
    SDKManager::ShowWaitingPanel = nullptr;
    SDKManager::HideWaitingPanel = nullptr;
    UIRoot::CanShowPanel = true;
    GameSupport::ResetListeners();
  }

  // Content errors of every load so far, one per line.
  std::string ContentErrors() const {
    std::string all;
    for (const auto& e : engine_->resources().errors().list()) all += e.ToString() + "\n";
    return all;
  }

  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 50 + 0.5)); }

  // The saved player record as the next start would read it.
  PlayerInfo StoredPlayer() { return DataContral::Store().Load<PlayerInfo>(); }

  UIRoot* root_ = nullptr;
};

}  // namespace game::system_screens_testing
