#pragma once
// A background layer that follows a share of the main camera's movement, so that far layers
// seem to move less than near ones, and jumps back under the camera when the camera has run a
// whole sprite width away from it (layers tile along x).
//
// Content ("type": "ParallaxBackground"): "followWeight": [x, y], the share of the camera's
// movement followed on each axis (0 = stays with the world, 1 = moves with the camera) [0, 0].

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldReader;
class Transform;
}

namespace game {

class ParallaxBackground : public engine::Component {
 public:
  engine::Vec2 followWeight;
  engine::Vec3 lastCameraPosition;
  // Width of the layer's sprite in world units: its drawn width × the object's x scale. Zero
  // when the sprite's size cannot be known (no renderer): the layer then never jumps.
  float textureUnitSizeX = 0;

  engine::Transform* mainCameraTrans() const;

  void Start() override;
  void OnEnable() override;

  // Authoring: the sprite's drawn height becomes its own height, keeping the drawn width.
  void ReastSize();
  // What the end of every frame does: follow the camera's movement since the last call.
  void Follow();

  static void ReadFields(ParallaxBackground& layer, engine::FieldReader& fields);

 private:
  engine::Routine FollowAtEndOfFrame();
  void MeasureSprite();

  engine::Ref<engine::Component> camera_;
  bool started_ = false;
};

}  // namespace game
