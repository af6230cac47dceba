#pragma once
// How a player plays a level, piece by piece, reacting to the tentacle: wait a moment after it
// arrives above the pan and press to let the piece go, wait for the piece to settle in the pan,
// toss it with a press of some length, and perhaps press once more while it flies. A strategy
// repeats its piece plan for every piece until the level is won or it has used its pieces.
//
// Playing a strategy records the presses it made as a LevelPlan, which replays the same game
// exactly (the simulation is deterministic).

#include <vector>

#include "engine/core/Random.h"
#include "sim/PlayPlan.h"

namespace sim {

struct PiecePlan {
  double letGoDelay = 0.3;  // seconds after the hand arrives, until the press that lets go
  double letGoHold = 0.1;
  double tossDelay = 1.0;   // seconds after the piece is seen lying in the pan, until the toss
  double tossHold = 0.08;
  double airDelay = -1;     // seconds after the toss ends, until a press in flight; < 0: none
  double airHold = 0.08;
};

struct TossStrategy {
  std::vector<PiecePlan> pieces;  // the last one repeats
  int maxPieces = 1;
};

struct StrategyResult {
  PlanResult result;
  LevelPlan recorded;  // the presses made, replayable with PlayPlan
  // When the last toss began (seconds since the card closed): the press that flung a piece
  // lying in the pan, not a let-go or a press in flight. With a win, the toss that won it is
  // this one or an earlier one; < 0 when the strategy never tossed.
  double lastTossSeconds = -1;
  // When the first piece was first seen lying in the pan before its first toss (seconds since
  // the card closed; < 0: never, the player tossed it anyway), and how many tosses were made
  // in all (presses in flight and let-gos not counted).
  double firstSeenSeconds = -1;
  int tosses = 0;
};

// Plays `strategy` on a fresh level of `sim`. Each piece waits at most 10 s for its next step
// after the previous one; the run ends at the win, after the last piece has had 15 s to settle,
// or at `options.limitSeconds` when set.
StrategyResult PlayStrategy(LevelSim& sim, const TossStrategy& strategy, const PlayOptions& options);

// A strategy drawn at random from the ranges a player tries: `random` decides everything, so a
// seeded sample is the same on every run.
TossStrategy RandomStrategy(engine::Random& random, int maxPieces);

}  // namespace sim
