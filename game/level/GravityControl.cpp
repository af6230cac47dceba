/*
 * Stores Value times the world's gravity in Init, then turns that acceleration into a force for
 * the body's current mass in every step.
 */
#include "game/level/GravityControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"

namespace game {

void GravityControl::Awake() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  Init(Value);
}

void GravityControl::Init(float value) {
  Value = value;
  const engine::Vec2 g = engine::PhysicsWorld::Of(engine::Engine::Current()).gravity();
  GravityScale = engine::Vec3{g.x * value, g.y * value, 0};
}

void GravityControl::FixedUpdate() {
  engine::Rigidbody2D* body = rb.Get();
  if (!body || body->gravityScale() == 0) return;
  // The mass factor cancels the division by mass: Value 1 on a 4 kg body is a force of 39.24,
  // which is again 9.81 m/s².
  body->AddForce(engine::Vec2{GravityScale.x, GravityScale.y} * body->mass());
}

void GravityControl::ReadFields(GravityControl& control, engine::FieldReader& f) { f.Read("Value", control.Value); }

}  // namespace game
