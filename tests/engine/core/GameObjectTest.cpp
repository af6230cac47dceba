#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Outlives the engine, whose teardown still runs hooks.
std::vector<std::string> g_log;

// Entries are prefixed with name(), which gives the object's name, so one log can tell several
// objects apart. A null log silences the component.
struct Hooks : Component {
  std::vector<std::string>* log = &g_log;
  void Awake() override { if (log) log->push_back(name() + ":Awake"); }
  void OnEnable() override { if (log) log->push_back(name() + ":OnEnable"); }
  void OnDisable() override { if (log) log->push_back(name() + ":OnDisable"); }
  void OnDestroy() override { if (log) log->push_back(name() + ":OnDestroy"); }
};

using Objects = testing_support::EngineFixture;

TEST_F(Objects, DestructionIsDeferredToTheEndOfThePhaseAndHandlesThenReadNull) {
  struct Killer : Component {
    Ref<GameObject> victim;
    bool sawVictimAfterDestroy = false;
    void Update() override {
      // Once the victim is gone the handle tests false, so later updates do nothing.
      if (!victim) return;
      GameObject::Destroy(victim.Get());
      GameObject::Destroy(victim.Get());  // twice is harmless
      // Read inside the same Update, the handle must still be valid, since the object goes after
      // the phase ends.
      sawVictimAfterDestroy = static_cast<bool>(victim);
    }
  };
  GameObject* victim = GameObject::Create("victim");
  GameObject* child = GameObject::Create("child", victim);
  auto* hooks = child->AddComponent<Hooks>();
  std::vector<std::string>& log = g_log;
  // Cleared after AddComponent, which has already logged Awake and OnEnable.
  log.clear();
  Ref<Hooks> hookRef(hooks);
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->victim = victim;
  Step();
  EXPECT_TRUE(killer->sawVictimAfterDestroy);
  EXPECT_FALSE(killer->victim);
  EXPECT_FALSE(hookRef);
  // Destroying the parent takes the child with it, and its handle reads null too, though Destroy
  // was never called on it.
  EXPECT_EQ(log, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));
  // Just the killer is left, as the child was never a root.
  EXPECT_EQ(engine_->roots().size(), 1u);
}

TEST_F(Objects, ActivationFollowsTheHierarchy) {
  std::vector<std::string>& log = g_log;
  log.clear();
  GameObject* root = GameObject::Create("root");
  // Switched off before the child exists, so the component is added to an object that is inactive
  // in the hierarchy while its own flag is still on.
  root->SetActive(false);
  GameObject* a = GameObject::Create("a", root);
  a->AddComponent<Hooks>();
  EXPECT_TRUE(log.empty());  // Awake waits for the first activation
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(a->activeInHierarchy());

  root->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  // With its own flag off, the child must not react when the root is toggled; OnDisable is logged
  // once, for this call.
  a->SetActive(false);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable"}));
  log.clear();

  // Moving under an inactive parent deactivates; back to the root reactivates.
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  a->SetActive(true);
  a->SetParent(off);
  EXPECT_FALSE(a->activeInHierarchy());
  a->SetParent(nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  // Awake does not come back: it runs at the first activation, and later ones bring just OnEnable.
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(Objects, FindWalksNamePathsIncludingInactiveChildren) {
  GameObject* panel = GameObject::Create("MainPanel");
  GameObject* root = GameObject::Create("Root", panel);
  GameObject* close = GameObject::Create("Close", root);
  close->SetActive(false);
  // Arguments are built first, so this makes Currency under the panel, then Currency1, then Num.
  GameObject::Create("Num", GameObject::Create("Currency1", GameObject::Create("Currency", panel)));
  EXPECT_EQ(panel->Find("Root/Close"), close);
  EXPECT_EQ(panel->Find("Currency/Currency1/Num")->name(), "Num");
  EXPECT_EQ(panel->Find(""), panel);
  EXPECT_EQ(panel->Find("Root/Missing"), nullptr);
  EXPECT_EQ(panel->Find("Close"), nullptr);  // not a direct child
  EXPECT_EQ(engine_->FindRoot("MainPanel"), panel);
}

TEST_F(Objects, WorldTransformsComposeThroughParents) {
  GameObject* parent = GameObject::Create("parent");
  // A child's local point is scaled, rotated, then moved: (1, 0) becomes (2, 0), then (0, 2), then
  // (10, 2). Likewise (0, 1) becomes (0, 2), (-2, 0) and (8, 0).
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("child", parent);
  struct Case {
    Vec3 local;
    Vec2 world;
  };
  for (const Case& c : {Case{{1, 0, 0}, {10, 2}}, Case{{0, 1, 0}, {8, 0}}, Case{{0, 0, 0}, {10, 0}}}) {
    child->transform().SetLocalPosition(c.local);
    const Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.local.x << "," << c.local.y;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.local.x << "," << c.local.y;
  }
  child->transform().SetLocalRotation(-30);
  EXPECT_FLOAT_EQ(child->transform().rotation(), 60);
  // The inverse path: (12, 4) less the parent's position is (2, 4), turned back by 90 degrees is
  // (4, -2), and halved is (2, -1).
  child->transform().SetPosition({12, 4, 0});
  EXPECT_NEAR(child->transform().localPosition().x, 2, 1e-4);
  EXPECT_NEAR(child->transform().localPosition().y, -1, 1e-4);

  // Re-parenting keeps the world placement by default.
  child->SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, 12, 1e-4);
  EXPECT_NEAR(child->transform().rotation(), 60, 1e-4);
  // The child's own scale was 1, so it takes over the parent's factor of 2 to look unchanged.
  EXPECT_NEAR(child->transform().localScale().x, 2, 1e-4);
}

// The forms that take the parent's frame ready-made (the physics writes its bodies with them)
// give exactly the bits of the plain ones, at the root and under a turned, scaled, raised chain;
// the cache works the frame out again once the parent's chain moves.
TEST_F(Objects, PosesSetThroughAParentFrameMatchThePlainFormsBitForBit) {
  GameObject* top = GameObject::Create("top");
  top->transform().SetLocalPosition({3.3f, -1.7f, 0.25f});
  top->transform().SetLocalRotation(37.1f);
  top->transform().SetLocalScale({1.3f, 0.7f, 2});
  GameObject* middle = GameObject::Create("middle", top);
  middle->transform().SetLocalPosition({-0.9f, 2.2f, 0.5f});
  middle->transform().SetLocalRotation(-121.4f);
  GameObject* plain = GameObject::Create("plain", middle);
  GameObject* framed = GameObject::Create("framed", middle);
  GameObject* rootPlain = GameObject::Create("rootPlain");
  GameObject* rootFramed = GameObject::Create("rootFramed");
  struct Case {
    Vec2 xy;
    float degrees;
  };
  ParentFrameCache cache;
  for (const Case& c : {Case{{0.1f, 0.2f}, 0.3f}, Case{{-7.77f, 12.5f}, 359.9f}, Case{{1e3f, -4e-3f}, -45.5f}}) {
    for (auto [a, b] : {std::pair{plain, framed}, std::pair{rootPlain, rootFramed}}) {
      Transform& ta = a->transform();
      Transform& tb = b->transform();
      ta.SetWorldPose(c.xy, c.degrees);
      const Transform::ParentFrame& frame = cache.Of(tb);
      tb.SetWorldPoseIn(frame, c.xy, c.degrees);
      EXPECT_EQ(ta.localPosition(), tb.localPosition());
      EXPECT_EQ(ta.localRotation(), tb.localRotation());
      EXPECT_EQ(ta.position().xy(), tb.PositionIn(frame));
      EXPECT_EQ(ta.rotation(), tb.RotationIn(frame));
    }
    top->transform().SetLocalRotation(top->transform().localRotation() + 11);  // the chain moves
  }
}

}  // namespace
}  // namespace engine
