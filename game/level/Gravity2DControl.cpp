/*
 * Works out the force once, in Init, and adds that same force in every physics step.
 */
#include "game/level/Gravity2DControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"

namespace game {

void Gravity2DControl::Awake() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  Init(Value);
}

void Gravity2DControl::Init(float value) {
  Value = value;
  const engine::Vec2 g = engine::PhysicsWorld::Of(engine::Engine::Current()).gravity();
  // The product is stored, so a later change to Value or to the world's gravity counts only after
  // another Init. Value 2 under (0, -9.81) gives (0, -19.62).
  GravityScale = engine::Vec3{g.x * value, g.y * value, 0};
}

void Gravity2DControl::FixedUpdate() {
  if (engine::Rigidbody2D* body = rb.Get()) body->AddForce({GravityScale.x, GravityScale.y});
}

void Gravity2DControl::ReadFields(Gravity2DControl& control, engine::FieldReader& f) { f.Read("Value", control.Value); }

}  // namespace game
