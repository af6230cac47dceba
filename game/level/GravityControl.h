#pragma once
// Extra gravity as an acceleration, independent of the body's mass: every physics step the body
// on its object gets Value × the world's gravity more, while it uses gravity at all (a gravity
// scale of 0 switches it off too).
//
// Content ("type": "GravityControl"): "Value": 0.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldReader;
class Rigidbody2D;
}  // namespace engine

namespace game {

class GravityControl : public engine::Component {
 public:
  float Value = 0;
  engine::Vec3 GravityScale;
  engine::Ref<engine::Rigidbody2D> rb;

  void Init(float value);

  void Awake() override;
  void FixedUpdate() override;

  static void ReadFields(GravityControl& control, engine::FieldReader& fields);
};

}  // namespace game
