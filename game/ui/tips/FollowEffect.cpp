/*
 * Re-applies the target's world position plus an offset on every update; without a target the
 * object stays put.
 */
#include "game/ui/tips/FollowEffect.h"

#include "engine/core/GameObject.h"

namespace game {

void FollowEffect::Awake() { Tra = &transform(); }

void FollowEffect::SetTarget(engine::GameObject* target, engine::Vec3 offset) {
  Target = target;
  Offset = offset;
}

void FollowEffect::Update() {
  if (Tra && Target) Tra->SetPosition(Target->transform().position() + Offset);
}

}  // namespace game
