#include "sim/PlayPlan.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/level/BaseHand.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace sim {

bool StartPlay(LevelSim& sim, const PlayOptions& options, PlanResult& result) {
  if (!sim.StartModels(&result.error)) return false;
  sim.world().SetCurrency(game::CurrencyType::Coin, options.bacon);
  game::DataContral::TestLv = options.mapId;
  if (!sim.LoadLevel(options.mode, &result.error)) return false;
  result.loaded = true;
  sim.RunFor(options.cardSeconds);
  sim.CloseLevelCard();
  return true;
}

PlanResult PlayPlan(LevelSim& sim, const LevelPlan& plan, const PlayOptions& options) {
  PlanResult result;
  if (!StartPlay(sim, options, result)) return result;

  PlanCursor cursor(plan);
  const long limit = cursor.LimitFrames(options.limitSeconds);
  long frame = 0;
  // The hand takes a new piece once it is back from letting one go: the piece it held before is
  // the one in play.
  engine::Ref<game::Meat> inHand = sim.meat();
  engine::Ref<game::Meat> inPlay;
  for (; frame < limit && !sim.Won(); ++frame) {
    const PlanCursor::Finger finger = cursor.Before(frame);
    if (finger.release) LevelSim::Release();
    if (finger.press) LevelSim::Press();
    sim.Step();
    if (game::Meat* now = sim.meat(); now != inHand.Get()) {
      inPlay = inHand;
      inHand = now;
    }
  }
  if (cursor.holding()) LevelSim::Release();
  result.won = sim.Won();
  result.seconds = static_cast<double>(frame) / LevelSim::kFps;
  result.piecesUsed = sim.control().UseBaconNum;
  result.gameTime = sim.control().GameTime;
  result.pieceLost = !inPlay;
  if (game::Meat* piece = inPlay.Get()) {
    if (engine::Rigidbody2D* centre = piece->CenterBone()) {
      result.pieceX = centre->position().x;
      result.pieceY = centre->position().y;
    }
  }
  return result;
}

}  // namespace sim
