#pragma once
// How level play reaches the in-level screens without knowing them: one hook per panel that a
// level controller opens. The panel stack sets these when it is created (each hook opens its
// panel through UIRoot::Add<T>()); tests set them to watch the flow. A hook left unset is
// logged and skipped, except the level card, whose absence starts play at once so that a level
// is never stuck waiting for a card nobody can close.

#include <functional>

namespace game {

struct LevelHooks {
  // The in-level bar (GamePanel), opened by every mode at set-up.
  static inline std::function<void()> OpenGamePanel;
  // The level card (InfoPanel) of main and king levels; closing it must call StartGame() on
  // BaseGameControl::Inst.
  static inline std::function<void()> OpenInfoPanel;
  // The finish screen (FinishPanel), opened when the meat has come to rest off the pan.
  static inline std::function<void()> OpenFinishPanel;
  // The empty-bacon screen (BaconEmptyPanel), opened when a piece is lost with no bacon left.
  static inline std::function<void()> OpenBaconEmptyPanel;
  // The skip offer (SkipPanel) after the 30th piece of the newest main level.
  static inline std::function<void()> OpenSkipPanel;
  // Makes the in-level bar's skip button (GamePanel.SkipBtn) visible, after the 10th piece.
  static inline std::function<void()> ShowSkipButton;

  // Calls `hook` if set; otherwise logs that `what` is not connected. True when it ran.
  static bool Call(const std::function<void()>& hook, const char* what);
  // Clears every hook (tests, and the panel stack going away).
  static void Reset();
};

}  // namespace game
