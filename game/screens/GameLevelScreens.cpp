#include "game/screens/GameLevelScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/level/BaseGameControl.h"
#include "game/screens/BaconEmptyPanel.h"
#include "game/screens/finish/FinishPanel.h"
#include "game/screens/level/GamePanel.h"
#include "game/screens/level/InfoPanel.h"
#include "game/screens/level/SkipPanel.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void GameLevelScreens::OpenGamePanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<GamePanel>();
  FinishPanel::PreloadSounds();
}

void GameLevelScreens::OpenInfoPanel() {
  if (UIRoot::Inst && UIRoot::Inst->Add<InfoPanel>()) return;
  engine::Log::Error("level screens: the level card could not be opened; the level starts at once");
  if (BaseGameControl::Inst) BaseGameControl::Inst->StartGame();
}

void GameLevelScreens::OpenFinishPanel() {
  if (!UIRoot::Inst) {
    engine::Log::Error("level screens: no panel stack to open the finish screen on");
    return;
  }
  UIRoot::Inst->Add<FinishPanel>();
}

void GameLevelScreens::OpenBaconEmptyPanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<BaconEmptyPanel>();
}

void GameLevelScreens::OpenSkipPanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<SkipPanel>();
}

bool GameLevelScreens::PopupCoversLevel() const { return UIRoot::Inst && UIRoot::Inst->HasShownPopup(); }

void GameLevelScreens::ShowSkipButton() {
  GamePanel* bar = UIRoot::Inst ? UIRoot::Inst->Get<GamePanel>() : nullptr;
  if (bar && bar->SkipBtn) bar->SkipBtn->gameObject().SetActive(true);
}

void GameLevelScreens::LevelStarted() { TutorialManager::MaybeShowFirstPlay(); }

}  // namespace game
