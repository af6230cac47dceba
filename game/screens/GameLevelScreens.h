#pragma once
// The game's level screens: what level play opens (see LevelScreens.h), each through the panel
// stack (UIRoot::Inst->Add<T>()). RegisterGameComponents installs one at start.

#include "game/level/LevelScreens.h"

namespace game {

class GameLevelScreens final : public LevelScreens {
 public:
  void OpenGamePanel() override;
  // When the card cannot be opened the level starts at once, as nobody could start it.
  void OpenInfoPanel() override;
  void OpenFinishPanel() override;
  void OpenBaconEmptyPanel() override;
  void OpenSkipPanel() override;
  // Shows the open bar's skip button; nothing without an open bar.
  void ShowSkipButton() override;
  // Any shown popup panel of the panel stack.
  bool PopupCoversLevel() const override;
  // A new player's first main level shows how to play (TutorialManager::MaybeShowFirstPlay).
  void LevelStarted() override;
};

}  // namespace game
