#pragma once
// A player's inputs for one level, as the level tools and tests write them: presses of the
// finger at fixed times after the level card closed. Playing a plan is deterministic: the same
// plan on the same content and seed gives the same result, frame for frame.
//
// Text form, one press a line ("#" starts a comment):
//   press 2.50 0.30     # down 2.5 s after the start, held 0.3 s
// Times are rounded to whole frames of the 60 fps simulation when played.

#include <optional>
#include <string>
#include <vector>

#include "game/core/LevelType.h"
#include "sim/LevelSim.h"

namespace sim {

struct PlanPress {
  double at = 0;    // seconds after the level card closed
  double hold = 0;  // seconds held; at least one frame
  bool operator==(const PlanPress&) const = default;
};

struct LevelPlan {
  std::vector<PlanPress> presses;

  std::string ToText() const;
  // nullopt with `error` set ("line N: reason") on a malformed line or presses out of order.
  static std::optional<LevelPlan> Parse(const std::string& text, std::string* error = nullptr);
};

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

struct PlayOptions {
  int mapId = 0;  // played as a main level through the developer override
  game::LevelType mode = game::LevelType::Main;
  // Stop when not won this long after the start; 0: 20 s after the last press ends.
  double limitSeconds = 0;
  int bacon = 999;           // balance at the start, so that a long search never runs dry
  // How long the level card stays open before the player closes it (the piece hangs from the
  // tentacle meanwhile).
  double cardSeconds = 0;
};

// Plays `plan` on a fresh level of `sim` (which must not have loaded one yet).
PlanResult PlayPlan(LevelSim& sim, const LevelPlan& plan, const PlayOptions& options);

}  // namespace sim
