/*
 * Moves its object towards the target in each physics step. FixedUpdate and ApplyOffect both take
 * the goal from Target, which fails when the target is gone and so leaves the object where it is.
 */
#include "game/level/CameraFollow.h"

#include "engine/resources/FieldReader.h"
#include "game/level/LevelPaths.h"

namespace game {

void CameraFollow::Awake() {
  inst = this;
  // A target assigned before Awake wins over the path from the content.
  if (!player && !playerPath_.empty()) player = LevelPaths::Resolve(gameObject(), playerPath_);
}

void CameraFollow::OnDestroy() {
  if (inst == this) inst = nullptr;
}

bool CameraFollow::Target(engine::Vec3& out) const {
  engine::GameObject* target = player.Get();
  if (!target) return false;
  out = target->transform().position() + offset;
  return true;
}

void CameraFollow::FixedUpdate() {
  if (IsStop) return;
  engine::Vec3 target;
  if (!Target(target)) return;
  // Smooth following halves the gap: 8 units become 4, then 2, then 1.
  transform().SetPosition(smooth ? engine::Lerp(transform().position(), target, 0.5f) : target);
}

// Jumps even while IsStop is set, and ignores `smooth`.
void CameraFollow::ApplyOffect() {
  engine::Vec3 target;
  if (Target(target)) transform().SetPosition(target);
}

void CameraFollow::StartIEnumerator(engine::Routine routine) {
  if (routine_.IsValid()) StopCoroutine(routine_);
  routine_ = StartCoroutine(std::move(routine));
}

void CameraFollow::ReadFields(CameraFollow& follow, engine::FieldReader& f) {
  f.Read("player", follow.playerPath_);
  f.Read("offset", follow.offset);
  f.Read("smooth", follow.smooth);
}

}  // namespace game
