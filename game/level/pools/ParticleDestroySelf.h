#pragma once
// Gives its object back to a pool a set time after the object becomes active, counted in game
// time (it stands still while the time scale is 0). Every activation starts the wait afresh.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/level/pools/PoolType.h"

namespace engine {
class FieldReader;
}

namespace game {

class ParticleDestroySelf : public engine::Component {
 public:
  PoolType poolType = PoolType::Pool_Effect;
  // Seconds of game time from activation to the give-back.
  float Time = 2;

  // Replaces the running wait with one of `time` seconds from now (the one-shot sound fits it
  // to its clip).
  void RefreshTime(float time);

  void OnEnable() override;

  // Field reader for the component registry: "poolType" (member name), "Time".
  static void ReadFields(ParticleDestroySelf& self, engine::FieldReader& fields);

 private:
  void StartWait();
  engine::Routine IWaitAndGiveBack(float seconds);
  void GiveBack();
};

}  // namespace game
