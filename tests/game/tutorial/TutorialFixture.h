#pragma once
// The tutorial overlay over the game's own content: the system screens' fixture (the real UI
// root, layouts and models) with the tutorial's types registered and the tick service running,
// whose per-frame hook the pauses count on.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameSupport.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/tutorial/TutorialRegistry.h"
#include "tests/game/screens/SystemScreensFixture.h"
#include "tests/support/PointerDriver.h"

namespace game::tutorial_testing {

using Steps = std::vector<std::unique_ptr<BaseTutorial>>;

class TutorialFixture : public system_screens_testing::SystemScreensFixture,
                        public testing_support::PointerDriver<TutorialFixture> {
  friend class testing_support::PointerDriver<TutorialFixture>;

 protected:
  TutorialFixture() {
    RegisterTutorialComponents(engine_->registry());
    engine::GameObject::Create("GameSupport")->AddComponent<GameSupport>();
    Step();
  }

  TutorialPanel* Open() {
    TutorialPanel* panel = root_->Add<TutorialPanel>();
    EXPECT_NE(panel, nullptr) << ContentErrors();
    return panel;
  }

  // Whether the overlay's layer at `path` is showing.
  static bool Shows(const TutorialPanel& panel, const char* path) {
    const engine::GameObject* o = panel.gameObject().Find(path);
    return o && o->activeInHierarchy();
  }

  // The screen centre of an element, from the last layout pass.
  static engine::Vec2 CentreOf(const engine::GameObject& o) {
    return engine::UISystem::Get().ScreenRect(o.transform()).Center();
  }

  // A button press reaches what a player's click would.
  void Tap(engine::Vec2 screen) { PointerDriver::Tap(screen); }
};

}  // namespace game::tutorial_testing
