/*
 * Each activation starts a coroutine that waits and then hands the object to the pool named by
 * poolType. RefreshTime goes through the same StartWait, but stops the earlier wait first so that
 * it cannot give the object back at the old time.
 */
#include "game/level/pools/ParticleDestroySelf.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "game/level/pools/Pool_Effect.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/level/pools/Pool_Sound.h"

namespace game {

void ParticleDestroySelf::OnEnable() { StartWait(); }

void ParticleDestroySelf::RefreshTime(float time) {
  Time = time;
  StopAllCoroutines();
  StartWait();
}

void ParticleDestroySelf::StartWait() {
  // An inactive object waits for its next activation, which starts the wait anyway.
  if (isActiveAndEnabled()) StartCoroutine(IWaitAndGiveBack(Time));
}

engine::Routine ParticleDestroySelf::IWaitAndGiveBack(float seconds) {
  co_await engine::WaitSeconds{seconds};
  GiveBack();
}

// The type must match the pool that spawned the object, because RemoveResources destroys an object
// its pool does not own instead of parking it.
void ParticleDestroySelf::GiveBack() {
  engine::GameObject* self = &gameObject();
  switch (poolType) {
    case PoolType::Pool_OBJ: Pool_OBJ::RemoveResources(self); break;
    case PoolType::Pool_Effect: Pool_Effect::RemoveResources(self); break;
    case PoolType::Pool_Sound: Pool_Sound::RemoveResources(self); break;
  }
}

void ParticleDestroySelf::ReadFields(ParticleDestroySelf& self, engine::FieldReader& fields) {
  fields.ReadEnum("poolType", self.poolType,
                  {{"Pool_OBJ", PoolType::Pool_OBJ},
                   {"Pool_Effect", PoolType::Pool_Effect},
                   {"Pool_Sound", PoolType::Pool_Sound}});
  // Written as a negation so that NaN, which fails every comparison, is replaced too.
  if (fields.Read("Time", self.Time) && !(self.Time >= 0)) {
    fields.Error("Time", "expected 0 or more seconds; using 2");
    self.Time = 2;
  }
}

}  // namespace game
