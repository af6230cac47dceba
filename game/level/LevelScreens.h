#pragma once
// How level play reaches the screens it opens without knowing them: one interface, implemented
// once by the game (GameLevelScreens, game/screens/GameLevelScreens.h) and installed at start by
// RegisterGameComponents. A simulated level or a test installs its own to watch the flow.
//
// The installed screens belong to the running engine and die with it, so nothing needs
// resetting between runs. Installing none (a null pointer) is reported as an error right then;
// level play that finds nothing installed (a bare engine in a unit test) logs what it could not
// open and carries on, except that a missing level card starts play at once, so that a level is
// never stuck waiting for a card nobody can close.
//
//   LevelScreens::Install(std::make_unique<GameLevelScreens>());
//   if (LevelScreens* screens = LevelScreens::Find("finish screen")) screens->OpenFinishPanel();

#include <memory>

namespace game {

class LevelScreens {
 public:
  virtual ~LevelScreens() = default;

  // The in-level bar (GamePanel), opened by every mode at set-up.
  virtual void OpenGamePanel() = 0;
  // The level card (InfoPanel) of main and king levels; closing it must call StartGame() on
  // BaseGameControl::Inst. Should the card fail to open, the implementation starts play itself.
  virtual void OpenInfoPanel() = 0;
  // The finish screen (FinishPanel), opened when the meat has come to rest off the pan.
  virtual void OpenFinishPanel() = 0;
  // The empty-bacon screen (BaconEmptyPanel), opened when a piece is lost with no bacon left.
  virtual void OpenBaconEmptyPanel() = 0;
  // The skip offer (SkipPanel) after the 30th piece of the newest main level.
  virtual void OpenSkipPanel() = 0;
  // Makes the in-level bar's skip button (GamePanel.SkipBtn) visible, after the 10th piece.
  virtual void ShowSkipButton() = 0;
  // Whether a popup covers the level now (the level's time then stands still). None here.
  virtual bool PopupCoversLevel() const { return false; }
  // Play has started (the card closed, input is live): the game may show how to play over it.
  // Nothing by default.
  virtual void LevelStarted() {}

  // Makes `screens` the running engine's level screens, replacing any before. A null pointer,
  // or no running engine, is logged as an error and leaves none installed.
  static void Install(std::unique_ptr<LevelScreens> screens);
  // The running engine's level screens, or null.
  static LevelScreens* Installed();
  // The same, logging that no `what` is connected when there are none.
  static LevelScreens* Find(const char* what);
};

}  // namespace game
