#pragma once
// The first-play tutorial: how to play, shown over a new player's first main level while it
// runs. The spotlight follows the tentacle as it brings the bacon ("press to let go"), then the
// pan ("press to toss"), then a last word on how the level is won. Each step waits for the
// player's real press: the press goes through the spotlight's hole to the level as it always
// does, so the level is played and won exactly as without the tutorial. The script ends early
// when the level is over (won, or left); the overlay's skip control ends it at once.

#include <memory>
#include <string_view>
#include <vector>

#include "game/tutorial/BaseTutorial.h"

namespace game {

class TutorialPanel;

struct FirstPlayTutorial {
  static constexpr std::string_view kLetGoText = "章鱼把培根送来啦！按一下屏幕，让它松手～";
  static constexpr std::string_view kTossText = "等培根落进锅里，按住屏幕翻锅，把它抛出去！";
  static constexpr std::string_view kWinText = "培根在锅外停稳就过关！没抛好就再翻一次～";
  // The spotlight's radius over the tentacle's tip and over the pan, UI units.
  static constexpr float kHandHole = 230;
  static constexpr float kPanHole = 300;
  // How long the last word stays, game seconds.
  static constexpr float kLastWordSeconds = 3;

  // A main level at the world's first level, not a developer's test map.
  static bool IsFirstLevel();
  // No level runs any more, or its meat has come to rest off the pan.
  static bool LevelOver();
  static std::vector<std::unique_ptr<BaseTutorial>> Steps(TutorialPanel* panel);
};

}  // namespace game
