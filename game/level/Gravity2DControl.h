#pragma once
// Extra gravity on the 2D body of its object: every physics step it adds Value × the world's
// gravity as a continuous force, so its effect shrinks with the body's mass (Value 1 on a 4 kg
// body adds 9.81 / 4 m/s² downwards).
//
// Content ("type": "Gravity2DControl"): "Value": 0.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldReader;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Gravity2DControl : public engine::Component {
 public:
  float Value = 0;
  engine::Vec3 GravityScale;
  engine::Ref<engine::Rigidbody2D> rb;

  // GravityScale = value × the world's gravity.
  void Init(float value);

  void Awake() override;
  void FixedUpdate() override;

  static void ReadFields(Gravity2DControl& control, engine::FieldReader& fields);
};

}  // namespace game
