#include "sim/TossStrategy.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PinJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/BaseHand.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/level/Pot.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace sim {
namespace {

constexpr double kStepWait = 10;    // longest wait for the hand, seconds
constexpr double kSettle = 15;      // for the last piece to come to rest, seconds
constexpr double kRetossAfter = 3;  // after a toss, the wait for the piece before the settle time
constexpr int kRetossesPerPiece = 2;
// A player who never sees the piece lie in the pan (it bounced out, or still rocks) presses
// anyway this long after letting it go, seconds.
constexpr double kLookLimit = 4.5;
// After a toss, the piece counts as back in the pan only once the toss has had this long to
// throw it, seconds: right after the press it still lies there.
constexpr double kTossTakesEffect = 0.5;
// What a player reads as lying in the pan: on it and slower than this, units per second.
constexpr float kLyingSpeed = 1.0f;

// At least one frame, even for a delay of 0; 0.3 s gives 18 frames.
long Frames(double seconds) { return std::max(1L, static_cast<long>(std::lround(seconds * LevelSim::kFps))); }

// The tentacle is above the pan with its piece and waits for the press.
bool HandWaiting(game::BaseHand& hand) {
  return hand.Sending && hand.PosScale >= 1 && hand.CenterJoint && hand.CenterJoint->connectedBody();
}

// The piece let go lies in the pan, as a player sees it: the pan sizzles (its own meat test on
// the free update says meat is on it) and the piece is (nearly) still. A meat test of our own
// here would be a physics query between steps, which moves the bodies to their transforms and
// so would change the game it watches.
bool LiesInPan(LevelSim& sim, const engine::Ref<game::Meat>& piece) {
  const game::Meat* meat = piece.Get();
  const engine::Rigidbody2D* centre = meat ? meat->CenterBone() : nullptr;
  if (!centre || !sim.pot().IsShowSizzle) return false;
  const engine::Vec2 v = centre->velocity();
  return v.x * v.x + v.y * v.y < kLyingSpeed * kLyingSpeed;
}

}  // namespace

StrategyResult PlayStrategy(LevelSim& sim, const TossStrategy& strategy, const PlayOptions& options) {
  StrategyResult out;
  PlanResult& result = out.result;
  if (!StartPlay(sim, options, result)) return out;

  enum class Phase { WaitHand, LetGo, Toss, Air, Settle, Done };
  Phase phase = Phase::WaitHand;
  int piece = 0, retosses = 0;
  long frame = 0, nextAt = 0, releaseAt = -1, deadline = Frames(kStepWait), lookUntil = 0, tossedAt = 0;
  engine::Ref<game::Meat> inPlay;  // the piece let go last
  const long hardLimit = options.limitSeconds > 0 ? Frames(options.limitSeconds) : -1;
  const auto plan = [&]() -> const PiecePlan& {
    return strategy.pieces[std::min<size_t>(static_cast<size_t>(piece), strategy.pieces.size() - 1)];
  };
  const auto press = [&](double hold) {
    LevelSim::Press();
    releaseAt = frame + Frames(hold);
    out.recorded.presses.push_back({static_cast<double>(frame) / LevelSim::kFps,
                                    static_cast<double>(releaseAt - frame) / LevelSim::kFps});
  };

  for (; !sim.Won() && phase != Phase::Done && frame != hardLimit; ++frame) {
    if (releaseAt == frame) {
      LevelSim::Release();
      releaseAt = -1;
    }
    const bool free = releaseAt < 0;
    switch (phase) {
      case Phase::WaitHand:
        if (HandWaiting(sim.hand())) {
          phase = Phase::LetGo;
          nextAt = frame + Frames(plan().letGoDelay);
        } else if (frame >= deadline) {
          phase = Phase::Done;
        }
        break;
      case Phase::LetGo:
        if (free && frame >= nextAt) {
          inPlay = sim.meat();
          press(plan().letGoHold);
          phase = Phase::Toss;
          nextAt = -1;  // set once the piece is seen lying in the pan
          lookUntil = releaseAt + Frames(kLookLimit);
        }
        break;
      case Phase::Toss:
        if (!free) break;
        if (nextAt < 0 && LiesInPan(sim, inPlay)) {
          nextAt = frame + Frames(plan().tossDelay);
          if (piece == 0 && out.tosses == 0) out.firstSeenSeconds = static_cast<double>(frame) / LevelSim::kFps;
        }
        if (nextAt < 0 && frame >= lookUntil) nextAt = frame;
        if (nextAt >= 0 && frame >= nextAt) {
          out.lastTossSeconds = static_cast<double>(frame) / LevelSim::kFps;
          ++out.tosses;
          press(plan().tossHold);
          tossedAt = releaseAt;
          phase = plan().airDelay >= 0 ? Phase::Air : Phase::Settle;
          nextAt = releaseAt + Frames(std::max(0.0, plan().airDelay));
          deadline = releaseAt + Frames(kRetossAfter);
        }
        break;
      case Phase::Air:
        if (free && frame >= nextAt) {
          press(plan().airHold);
          phase = Phase::Settle;
          deadline = releaseAt + Frames(kRetossAfter);
        }
        break;
      case Phase::Settle: {
        // Lost: the hand comes with the next piece. Still in the pan: toss it again. Elsewhere:
        // it is rolling or resting somewhere that does not count, so wait for the end.
        const bool lastPiece = piece + 1 >= strategy.maxPieces;
        if (free && HandWaiting(sim.hand())) {
          if (lastPiece) {
            phase = Phase::Done;
            break;
          }
          ++piece;
          retosses = 0;
          phase = Phase::LetGo;
          nextAt = frame + Frames(plan().letGoDelay);
        } else if (free && frame >= tossedAt + Frames(kTossTakesEffect) && retosses < kRetossesPerPiece &&
                   LiesInPan(sim, inPlay)) {
          ++retosses;
          phase = Phase::Toss;
          nextAt = frame + Frames(plan().tossDelay);
        } else if (frame >= deadline + Frames(kSettle)) {
          phase = Phase::Done;
        }
        break;
      }
      case Phase::Done:
        break;
    }
    sim.Step();
  }
  if (releaseAt >= 0) LevelSim::Release();
  result.won = sim.Won();
  result.seconds = static_cast<double>(frame) / LevelSim::kFps;
  result.piecesUsed = sim.control().UseBaconNum;
  result.gameTime = sim.control().GameTime;
  return out;
}

TossStrategy RandomStrategy(engine::Random& random, int maxPieces) {
  const auto between = [&random](double lo, double hi) { return lo + (hi - lo) * random.Value(); };
  TossStrategy s;
  s.maxPieces = maxPieces;
  for (int i = 0; i < maxPieces; ++i) {
    PiecePlan p;
    p.letGoDelay = between(0.0, 1.0);
    // Players toss once they see the piece lie in the pan, some at once, some after a look.
    p.tossDelay = between(0.3, 2.5);
    // Taps push less than the full tenth of a second; most presses are full.
    p.tossHold = random.Value() < 0.4 ? between(0.02, 0.1) : between(0.1, 0.5);
    if (random.Value() < 0.25) {
      p.airDelay = between(0.1, 1.2);
      p.airHold = between(0.03, 0.3);
    }
    s.pieces.push_back(p);
  }
  return s;
}

}  // namespace sim
