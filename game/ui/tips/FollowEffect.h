#pragma once
// Keeps an effect at a moving object: each frame its world position is the target's + Offset.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class FollowEffect : public engine::Component {
 public:
  engine::Transform* Tra = nullptr;
  engine::Ref<engine::GameObject> Target;
  engine::Vec3 Offset;  // world units

  void SetTarget(engine::GameObject* target, engine::Vec3 offset);

  void Awake() override;
  void Update() override;
};

}  // namespace game
