#pragma once
// The tutorial scripts. Each opens the overlay (TutorialPanel), gives it its steps and closes it
// again when they are done, saving the game; one script runs at a time (IsShowTutorial).
//
//   ShowNewTutorial()        the new-player script: a 1.4 s pause (game time), and 100 bacon for
//                            a player who holds less than 100
//   ShowADTutorial()         the advertisement script: the same pause, no bacon
//   ShowFirstPlayTutorial()  how to play, over a new player's first main level (FirstPlayTutorial)
//
// Developer tools start a script by name or by value:
//
//   TutorialManager::Show(TutorialManager::Script::New);
//   TutorialManager::Show("ADTutorial");          // "NewTutorial", "ADTutorial", "FirstPlay"
//
// The first-play script starts by itself when a main level starts (MaybeShowFirstPlay) for a
// player whose record still has ShowNewTutorial set, in an ordinary run only: never in a
// replay, a solution run or a recorded session, whose input was or will be played without it.
// The flag is cleared and saved as the script starts, so that a game quit or killed midway does
// not show it again; the script's end saves too.

#include <optional>
#include <string_view>
#include <vector>

namespace game {

class TutorialPanel;

class TutorialManager {
 public:
  enum class Script { New, AD, FirstPlay };
  static constexpr int kNewPlayerBacon = 100;
  static constexpr float kPauseSeconds = 1.4f;

  static bool IsShowTutorial() { return hasShow; }
  static void ShowNewTutorial();
  static void ShowADTutorial();
  static void ShowFirstPlayTutorial();

  // Starts a script; false when another one is still running or the overlay cannot open.
  static bool Show(Script script);
  // By name ("NewTutorial", "ADTutorial", "FirstPlay"); false for an unknown name too.
  static bool Show(std::string_view name);
  static std::optional<Script> ScriptNamed(std::string_view name);
  static std::vector<std::string_view> ScriptNames();

  // Whether this run may show the first-play script by itself: off until the game's start-up
  // turns it on for an ordinary run (not a replay, a solution run or a recording); tools that
  // play levels without a player never see it.
  static void SetFirstPlayAllowed(bool allowed) { firstPlayAllowed = allowed; }
  // Called when a level starts: the first-play script, when this is a new player's first main
  // level. True when it started.
  static bool MaybeShowFirstPlay();

 private:
  // Opens the overlay for a script; null (and nothing changes) when one is running already.
  static TutorialPanel* Open();
  static void OnFinish(TutorialPanel* pnl, bool close);
  // The pause both scripts are made of, on a freshly opened overlay.
  static void RunPause();

  static inline bool hasShow = false;
  static inline bool firstPlayAllowed = false;
};

}  // namespace game
