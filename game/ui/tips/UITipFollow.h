#pragma once
// Keeps a UI element over a point of the game world: after every frame's movement it sits at the
// UI position (UIRoot::GetUIPos) of the followed object's position + Offset, or of TargetPos when
// it follows no object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UITipFollow : public engine::Component {
 public:
  engine::Transform* Tra = nullptr;
  // A fixed world point, used while no object is followed.
  engine::Vec3 TargetPos;
  engine::Ref<engine::GameObject> Target;
  // Added to the followed object's position, world units.
  engine::Vec3 Offset;

  // Follows a fixed world point; placed at once.
  void Init(engine::Vec3 targetPos);
  // Follows `obj` at `offset` from it; placed at once.
  void Init(engine::GameObject* obj, engine::Vec3 offset);

  void Awake() override;
  void LateUpdate() override;

 private:
  void Place();
};

}  // namespace game
