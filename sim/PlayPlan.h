#pragma once
// Playing a level plan (LevelPlan.h) on the headless simulation.

#include <string>

#include "game/core/LevelType.h"
#include "sim/LevelPlan.h"
#include "sim/LevelSim.h"

namespace sim {

struct PlanResult {
  bool won = false;
  bool loaded = false;
  std::string error;       // why the level could not be played
  double seconds = 0;      // since the start: at the win, or where the run stopped
  int piecesUsed = 0;      // pieces let go (UseBaconNum)
  int gameTime = 0;        // the level's own GameTime at the end
  // Where the centre of the last piece let go was at the end (world units), unless it was lost: what a level designer looks at when a plan loses.
  bool pieceLost = false;
  float pieceX = 0, pieceY = 0;
};

// How long the level card is open in the game when the player closes it at the first moment
// its button takes a press: the level's first frame opens it, its start button shows after one
// second of game time and takes presses once the card's opening has settled. The tentacle
// brings the first piece meanwhile, so a plan made with any other card time would start from
// another swing of the piece. The end-to-end solution test plays every stored plan in the
// game itself and fails when this drifts from what the game does.
constexpr double kGameCardSeconds = 89 / LevelSim::kFps;

struct PlayOptions {
  int mapId = 0;  // played as a main level through the developer override
  game::LevelType mode = game::LevelType::Main;
  // Stop when not won this long after the start; 0: the plan's settle time after its last press.
  double limitSeconds = 0;
  int bacon = 999;  // balance at the start, so that a long search never runs dry
  // How long the level card stays open before the player closes it (the piece hangs from the
  // tentacle meanwhile).
  double cardSeconds = kGameCardSeconds;
};

// Sets up a fresh level of `sim` (which must not have loaded one yet) for `options` and closes its
// card after `options.cardSeconds`: the first frame of play comes next. False with
// `result.error` set when the level cannot be played; `result.loaded` says it could.
bool StartPlay(LevelSim& sim, const PlayOptions& options, PlanResult& result);

// Plays `plan` on a fresh level of `sim` (which must not have loaded one yet).
PlanResult PlayPlan(LevelSim& sim, const LevelPlan& plan, const PlayOptions& options);

}  // namespace sim
