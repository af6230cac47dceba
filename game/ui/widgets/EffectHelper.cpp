/*
 * Looks up the burst on each call and stops it before playing, so one still running begins again.
 */
#include "game/ui/widgets/EffectHelper.h"

#include "engine/core/GameObject.h"
#include "game/level/pools/ParticleBurst.h"

namespace game {

void EffectHelper::Play() {
  ParticleBurst* burst = gameObject().GetComponent<ParticleBurst>();
  if (!burst) return;
  burst->Stop();
  burst->Play();
}

}  // namespace game
