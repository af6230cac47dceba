#pragma once
// Builders for the small physics scenes the tests use.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// A static box whose top face is at `top`.
inline GameObject* MakeGround(float top = 0, float width = 40, int layer = 0) {
  GameObject* g = GameObject::Create("Ground");
  g->SetLayer(layer);
  g->transform().SetPosition({0, top - 0.5f});
  g->AddComponent<BoxCollider2D>()->SetSize({width, 1});
  return g;
}

inline Rigidbody2D* MakeBall(Vec2 at, float radius = 0.5f, float mass = 1, std::string name = "Ball") {
  GameObject* o = GameObject::Create(std::move(name));
  o->transform().SetPosition(Vec3(at));
  o->AddComponent<CircleCollider2D>()->SetRadius(radius);
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetMass(mass);
  return rb;
}

// The meat's chain: `count` bones of mass 4 with 1.9 × 1.9 capsules, 1.9 apart along -y from
// `top`, each hinged to the one before (connected anchor given), limits -80..80 and -10..10
// for the last joint.
inline std::vector<Rigidbody2D*> MakeChain(Vec2 top, int count, GameObject** rootOut = nullptr) {
  GameObject* root = GameObject::Create("Meat");
  root->SetLayer(7);
  std::vector<Rigidbody2D*> bones;
  for (int i = 0; i < count; ++i) {
    GameObject* bone = GameObject::Create("Bone" + std::to_string(i), root);
    bone->SetLayer(7);
    bone->transform().SetPosition({top.x, top.y - 1.9f * static_cast<float>(i)});
    bone->AddComponent<CapsuleCollider2D>()->SetSize({1.9f, 1.9f});
    auto* rb = bone->AddComponent<Rigidbody2D>();
    rb->SetMass(4);
    if (i > 0) {
      auto* hinge = bone->AddComponent<HingeJoint2D>();
      hinge->SetConnectedBody(bones.back());
      hinge->SetAnchor({0, 0.95f});
      hinge->SetConnectedAnchor({0, -0.95f});
      hinge->SetUseLimits(true);
      const float limit = i == count - 1 ? 10.0f : 80.0f;
      hinge->SetLimits({-limit, limit});
    }
    bones.push_back(rb);
  }
  if (rootOut) *rootOut = root;
  return bones;
}

// Remembers every notification its object receives, in order.
struct ContactLog : Component {
  struct Entry {
    std::string what;  // "enter", "exit", "trigger enter", "trigger exit"
    std::string other;
    Collision2D collision;
    int triggerContacts = -1;  // contacts of `watched` at the time, for trigger exits
  };
  std::vector<Entry> entries;
  Collider2D* watched = nullptr;

  void OnCollisionEnter2D(const Collision2D& c) override { entries.push_back({"enter", c.gameObject->name(), c}); }
  void OnCollisionExit2D(const Collision2D& c) override { entries.push_back({"exit", c.gameObject->name(), c}); }
  void OnTriggerEnter2D(Collider2D& other) override {
    entries.push_back({"trigger enter", other.gameObject().name(), {}, watched ? watched->GetContactCount() : -1});
  }
  void OnTriggerExit2D(Collider2D& other) override {
    entries.push_back({"trigger exit", other.gameObject().name(), {}, watched ? watched->GetContactCount() : -1});
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : entries) n += e.what == what;
    return n;
  }
};

}  // namespace physics_test
