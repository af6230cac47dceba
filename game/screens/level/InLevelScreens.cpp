/*
 * Links level play to the screens shown over it through replaceable function hooks, so the level
 * code can open a panel without naming its class. InstallLevelHooks fills the hooks, and each one
 * looks up UIRoot::Inst when it is called, not when it is installed. SkipLevel is the shared end
 * of both skip advertisements: it advances the saved level, closes the panels and loads the scene,
 * in that order.
 */
#include "game/screens/level/InLevelScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/SceneControl.h"
#include "game/level/BaseGameControl.h"
#include "game/level/LevelHooks.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/HomeScreens.h"
#include "game/screens/level/DeathPanel.h"
#include "game/screens/level/GamePanel.h"
#include "game/screens/level/InfoPanel.h"
#include "game/screens/level/SkipPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace game {

// DeathPanel is registered like the others although no hook below opens it: its caller adds it
// directly, because it must also pass a callback.
void RegisterInLevelScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<GamePanel>(registry);
  RegisterPanel<InfoPanel>(registry);
  RegisterPanel<SkipPanel>(registry);
  RegisterPanel<DeathPanel>(registry);
}

// The lambdas capture nothing, so installing again merely replaces them, and they hold no panel
// alive or dangling.
void InLevelScreens::InstallLevelHooks() {
  LevelHooks::OpenGamePanel = [] {
    if (UIRoot::Inst) UIRoot::Inst->Add<GamePanel>();
  };
  LevelHooks::OpenInfoPanel = [] {
    // Add gives null when the panel could not be opened; that case and a missing UIRoot both fall
    // through to the direct start.
    if (UIRoot::Inst && UIRoot::Inst->Add<InfoPanel>()) return;
    engine::Log::Error("InLevelScreens: the level card could not be opened; the level starts at once");
    if (BaseGameControl::Inst) BaseGameControl::Inst->StartGame();
  };
  LevelHooks::OpenSkipPanel = [] {
    if (UIRoot::Inst) UIRoot::Inst->Add<SkipPanel>();
  };
  LevelHooks::ShowSkipButton = [] {
    GamePanel* bar = UIRoot::Inst ? UIRoot::Inst->Get<GamePanel>() : nullptr;
    // Does nothing when the bar is not open or its layout has no skip button.
    if (bar && bar->SkipBtn) bar->SkipBtn->gameObject().SetActive(true);
  };
  HomeScreens::CloseGamePanelHook = [] {
    if (UIRoot::Inst) UIRoot::Inst->Close<GamePanel>(true);
  };
}

void InLevelScreens::ResetLevelHooks() {
  LevelHooks::OpenGamePanel = nullptr;
  LevelHooks::OpenInfoPanel = nullptr;
  LevelHooks::OpenSkipPanel = nullptr;
  LevelHooks::ShowSkipButton = nullptr;
  // This hook lives in HomeScreens, not in LevelHooks, but is installed with the others and so is
  // cleared with them.
  HomeScreens::CloseGamePanelHook = nullptr;
}

void InLevelScreens::SkipLevel() {
  WorldModel* world = DataContral::CurrentWorld();
  // Only a main level advances; a skip from a king or daily level leaves main progress alone. It
  // comes before the load below, which is to bring up the level moved on to.
  if (world && world->levelType == LevelType::Main) world->AddLevel();
  if (UIRoot::Inst) {
    UIRoot::Inst->Close<GamePanel>(true);
    UIRoot::Inst->Close<SkipPanel>(true);
  }
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::Main, nullptr);
}

}  // namespace game
