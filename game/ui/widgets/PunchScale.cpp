#include "game/ui/widgets/PunchScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace game {

void PunchScaleRealtime(engine::GameObject& object, float strength, float seconds, int vibrato, float elasticity) {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.Complete(object);
  const engine::Ref<engine::GameObject> target = &object;
  auto punch = engine::Tweens::Punch<engine::Vec3>(
      [target] { return target ? target->transform().localScale() : engine::Vec3::One(); },
      [target](const engine::Vec3& s) {
        if (target) target->transform().SetLocalScale(s);
      },
      engine::Vec3{strength, strength, strength}, seconds, vibrato, elasticity);
  punch->SetRealTime();
  tweens.Play(object, std::move(punch));
}

}  // namespace game
