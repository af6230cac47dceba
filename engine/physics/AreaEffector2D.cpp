#include "engine/physics/AreaEffector2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

AreaEffector2D::~AreaEffector2D() {
  if (!world_) return;
  if (counted_) --world_->enabledEffectors_;
  world_->Unregister(this);
}

Vec2 AreaEffector2D::worldForce() const {
  if (!isActiveAndEnabled()) return {};
  // A local angle adds the object's world rotation: 90 on an object turned by 30 pushes along 120
  // degrees.
  const float angle = useGlobalAngle_ ? forceAngle_ : forceAngle_ + transform().rotation();
  return Vec2{1, 0}.Rotated(angle) * forceMagnitude_;
}

void AreaEffector2D::OnEnable() {
  if (!world_) {
    world_ = &PhysicsWorld::Of(Engine::Current());
    world_->Register(this);
  }
  enableOrder_ = world_->EffectorEnabled();
  if (!counted_) ++world_->enabledEffectors_;
  counted_ = true;
}

void AreaEffector2D::OnDisable() {
  // Stays registered (Apply skips it while disabled); only the world's count of enabled ones
  // changes.
  if (world_ && counted_) --world_->enabledEffectors_;
  counted_ = false;
}

void AreaEffector2D::Apply() {
  if (!isActiveAndEnabled() || forceMagnitude_ == 0) return;
  const b2Vec2 force = b2bridge::ToB2(worldForce());
  if (collidersStamp_ != transform().shapeStamp()) {
    colliders_.clear();
    for (const auto& component : gameObject().components())
      if (auto* collider = dynamic_cast<Collider2D*>(component.get())) colliders_.push_back(collider);
    collidersStamp_ = transform().shapeStamp();
  }
  std::vector<b2Body*> pushed;
  for (Collider2D* trigger : colliders_) {
    if (!trigger->isTrigger() || trigger->IsDestroying()) continue;
    for (b2Fixture* f : trigger->fixtures_) {
      for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        b2Fixture* other = c->GetFixtureA() == f ? c->GetFixtureB() : c->GetFixtureB() == f ? c->GetFixtureA() : nullptr;
        if (!other || other->IsSensor()) continue;
        b2Body* body = other->GetBody();
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
        const Collider2D* collider = b2bridge::Owner<Collider2D>(other->GetUserData().pointer);
        if (!collider || (LayerBit(collider->gameObject().layer()) & colliderMask_) == 0) continue;
        if (std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->ApplyForce(force, body->GetWorldCenter(), true);
      }
    }
  }
}

}  // namespace engine
