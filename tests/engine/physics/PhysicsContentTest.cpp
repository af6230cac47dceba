/*
 * Builds objects from JSON text through the engine's resources and checks the resulting physics
 * components, then the errors collected for bad fields. The fixture registers the component types
 * first, Build creates the objects and HasError searches the error list afterwards. The last test
 * creates its capsules in code and checks the shapes they are made of, then compares a round
 * capsule with a circle in the simulation.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class PhysicsContentTest : public testing_support::EngineFixture {
 protected:
  // The base fixture is constructed first, so the engine exists here. The types must be registered
  // before Build meets their names in the JSON.
  PhysicsContentTest() { RegisterPhysicsComponents(engine_->registry()); }
  GameObject* Build(const char* text) {
    // Malformed JSON makes parse throw, which fails the test. The result can be null, so the tests
    // assert on it before using it.
    return engine_->resources().InstantiateNode(nlohmann::json::parse(text), "Test.json", "", nullptr);
  }
  // The path has to match exactly, but the message need only contain the fragment, so its wording
  // can change around that.
  bool HasError(const std::string& where, const std::string& fragment) const {
    for (const ContentError& e : engine_->resources().errors().list())
      if (e.where == where && e.message.find(fragment) != std::string::npos) return true;
    return false;
  }
};

TEST_F(PhysicsContentTest, AnAuthoredChainOfBonesIsBuiltWithItsFieldsAndJoints) {
  // The bones lie 1.9 apart, and the hinge anchors meet halfway: 0 - 0.95 and -1.9 + 0.95 are both
  // -0.95. The joint therefore starts without a gap to close. "../Bone0" is a path from the object
  // that holds the joint, leading to its sibling.
  GameObject* meat = Build(R"({
    "name": "Meat", "layer": 7,
    "children": [
      {"name": "Bone0", "layer": 7, "position": [0, 0], "components": [
        {"type": "Rigidbody2D", "mass": 4, "angularDamping": 0.05},
        {"type": "CapsuleCollider2D", "size": [1.9, 1.9], "friction": 0.6, "bounciness": 0.1}]},
      {"name": "Bone1", "layer": 7, "position": [0, -1.9], "components": [
        {"type": "Rigidbody2D", "mass": 4},
        {"type": "CapsuleCollider2D", "size": [1.9, 1.9]},
        {"type": "HingeJoint2D", "connectedBody": "../Bone0", "anchor": [0, 0.95],
         "connectedAnchor": [0, -0.95], "useLimits": true, "lowerAngle": -10, "upperAngle": 10}]},
      {"name": "Floor", "position": [0, -10], "components": [
        {"type": "PolygonCollider2D", "points": [[-5, 0], [5, 0], [5, 1], [1, 1], [1, 3], [-1, 3], [-1, 1], [-5, 1]]},
        {"type": "AreaEffector2D", "forceAngle": 85, "forceMagnitude": 100, "colliderMask": 128},
        {"type": "Rigidbody2D", "bodyType": "Static"}]}
    ]})");
  ASSERT_NE(meat, nullptr);
  EXPECT_TRUE(engine_->resources().errors().empty());
  auto* bone0 = meat->Find("Bone0")->GetComponent<Rigidbody2D>();
  auto* bone1 = meat->Find("Bone1")->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(bone0->mass(), 4);
  EXPECT_EQ(meat->Find("Bone0")->GetComponent<CapsuleCollider2D>()->material(), (PhysicsMaterial2D{0.6f, 0.1f}));
  auto* hinge = meat->Find("Bone1")->GetComponent<HingeJoint2D>();
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_EQ(hinge->connectedBody(), bone0);
  EXPECT_EQ(hinge->limits().min, -10);
  EXPECT_TRUE(hinge->useLimits());
  auto* floor = meat->Find("Floor")->GetComponent<PolygonCollider2D>();
  EXPECT_GE(floor->pieces().size(), 2u);  // the T is concave
  // The floor lists its Rigidbody2D after the collider, so this also shows that the collider finds
  // a body added later.
  EXPECT_EQ(floor->attachedRigidbody()->bodyType(), RigidbodyType2D::Static);
  // 128 is 1 << 7, the bit of the layer the bones are on.
  EXPECT_EQ(meat->Find("Floor")->GetComponent<AreaEffector2D>()->colliderMask(), 128u);
  // The stem runs from y = 1 to 3 in the floor's own space, which is -9 to -7 in the world.
  EXPECT_EQ(PhysicsWorld::Current().OverlapPoint({0, -7.5f}), floor);  // the stem of the T

  Step(50);
  EXPECT_LT(bone1->position().y, -1.9f);  // the chain fell, jointed
  // Both anchors are taken to world space, where the hinge should hold them together. The solver
  // may leave a small gap, so the distance is compared with a tolerance.
  EXPECT_LT((bone1->transform().TransformPoint({0, 0.95f}) - bone0->transform().TransformPoint({0, -0.95f})).Length(), 0.05f);
}

TEST_F(PhysicsContentTest, BadFieldsAreReportedWithTheirPathAndLeaveTheDefaults) {
  LogCapture quiet;
  // Several fields are wrong at once to show that one error does not hide the others or stop the
  // object from being built. An error path gives the component's index in the array and then the
  // field, as in "/components/0/mass".
  GameObject* o = Build(R"({"components": [
      {"type": "Rigidbody2D", "mass": -1, "bodyType": "Floppy", "angularDamping": -2},
      {"type": "BoxCollider2D", "size": [-1, 1], "bounciness": 2},
      {"type": "CapsuleCollider2D", "direction": "Sideways"},
      {"type": "HingeJoint2D", "lowerAngle": 20, "upperAngle": -20},
      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]}]})");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(HasError("/components/0/mass", "above 0,"));
  EXPECT_TRUE(HasError("/components/0/bodyType", "\"Dynamic\""));
  EXPECT_TRUE(HasError("/components/0/angularDamping", "at least 0"));
  EXPECT_TRUE(HasError("/components/1/size", ">= 0"));
  EXPECT_TRUE(HasError("/components/1/bounciness", "0 to 1"));
  EXPECT_TRUE(HasError("/components/2/direction", "\"Vertical\""));
  // 20 and -20 are fine alone but in the wrong order, so the error sits on one field and names the
  // other.
  EXPECT_TRUE(HasError("/components/3/upperAngle", "lowerAngle"));
  EXPECT_TRUE(HasError("/components/4/points", "at least 3"));
  auto* rb = o->GetComponent<Rigidbody2D>();
  // A rejected value is replaced by the default and not clamped to the nearest valid one: a
  // damping of -2 gives 0.05, not 0.
  EXPECT_FLOAT_EQ(rb->mass(), 1);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(rb->angularDamping(), 0.05f);
  EXPECT_EQ(o->GetComponent<BoxCollider2D>()->size(), (Vec2{1, 1}));
  // The object still simulates, its hinge holding it to the world with default limits.
  EXPECT_TRUE(rb->isSimulated());
  EXPECT_TRUE(o->GetComponent<HingeJoint2D>()->isConnected());
  // The refused -20 is not kept; the upper limit is back at 0.
  EXPECT_EQ(o->GetComponent<HingeJoint2D>()->limits().max, 0);
}

TEST_F(PhysicsContentTest, ACapsuleOfEqualSizesIsACircleOfThatDiameter) {
  struct Case {
    const char* name;
    Vec2 size;
    CapsuleDirection2D direction;
    Vec3 scale;
    int circles, polygons;
    float radius;
  };
  // The size across the direction sets the diameter. If the size along it is no greater, one
  // circle is left: 2 x 1 vertical gives radius 1. Otherwise there are two end circles and a
  // polygon between them, as for 1 x 3 with radius 0.5. The last row shows that scale counts
  // before this choice, since 1 x 1 stretched by 3 becomes 1 x 3.
  const Case cases[] = {
      {"1.9 x 1.9", {1.9f, 1.9f}, CapsuleDirection2D::Vertical, {1, 1, 1}, 1, 0, 0.95f},
      {"short vertical", {2, 1}, CapsuleDirection2D::Vertical, {1, 1, 1}, 1, 0, 1.0f},
      {"tall vertical", {1, 3}, CapsuleDirection2D::Vertical, {1, 1, 1}, 2, 1, 0.5f},
      {"long horizontal", {3, 1}, CapsuleDirection2D::Horizontal, {1, 1, 1}, 2, 1, 0.5f},
      {"stretched into a capsule", {1, 1}, CapsuleDirection2D::Vertical, {1, 3, 1}, 2, 1, 0.5f},
  };
  for (const Case& c : cases) {
    GameObject* o = GameObject::Create(c.name);
    o->transform().SetLocalScale(c.scale);
    auto* capsule = o->AddComponent<CapsuleCollider2D>();
    capsule->SetSize(c.size);
    capsule->SetDirection(c.direction);
    std::vector<ShapePiece2D> pieces;
    const Vec3 s = o->transform().lossyScale();
    // Called directly, so the scale is passed in by hand as a transform with no rotation or
    // offset.
    capsule->BuildShapes({s.x, 0, 0, s.y, 0, 0}, pieces);
    int circles = 0, polygons = 0;
    for (const ShapePiece2D& p : pieces) {
      if (p.kind == ShapePiece2D::Kind::Circle) {
        ++circles;
        EXPECT_NEAR(p.radius, c.radius, 1e-5f) << c.name;
      } else {
        ++polygons;
      }
    }
    EXPECT_EQ(circles, c.circles) << c.name;
    EXPECT_EQ(polygons, c.polygons) << c.name;
  }
  // And in the simulation a 1.9 × 1.9 capsule rests exactly like a circle of radius 0.95.
  physics_test::MakeGround(0);
  // The reference circle, held in `capsule`; the real capsule's body is `rb` below. The capsules
  // from the loop are still around the origin, reaching at most 1.5 units out, so these two fall
  // at x = -5 and 5, clear of them.
  Rigidbody2D* capsule = physics_test::MakeBall({-5, 3}, 0.95f, 4, "Circle");
  GameObject* c = GameObject::Create("Capsule");
  c->transform().SetPosition({5, 3});
  c->AddComponent<CapsuleCollider2D>()->SetSize({1.9f, 1.9f});
  auto* rb = c->AddComponent<Rigidbody2D>();
  rb->SetMass(4);
  Step(100);
  EXPECT_NEAR(rb->position().y, capsule->position().y, 1e-4f);
  // Equal masses make the inertia comparable, and it would differ if the capsule were built from
  // more than the one circle.
  EXPECT_NEAR(rb->inertia(), capsule->inertia(), 1e-5f);
}

}  // namespace
}  // namespace engine
