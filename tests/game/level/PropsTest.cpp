// The level props on small scenes of their own: the gust, the presence trigger, the extra
// gravities and the animation-event timeline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/CustomTriggerEvent.h"
#include "game/level/FangPi.h"
#include "game/level/Gravity2DControl.h"
#include "game/level/GravityControl.h"
#include "game/level/NormalAnimatorCB.h"
#include "game/level/NormalStateBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// 50 frames per second: one physics step per frame.
class PropsTest : public testing_support::EngineFixture {
 protected:
  // With the default gravity scale of 0 a ball does not fall, so tests move it in and out of a
  // trigger by SetPosition. Pass 1 for a body that should fall.
  engine::Rigidbody2D* Ball(engine::Vec2 at, float gravityScale = 0) {
    engine::GameObject* o = engine::GameObject::Create("Ball");
    o->transform().SetPosition(engine::Vec3{at, 0});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(gravityScale);
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    return body;
  }
  // A trigger box of 4 × 4 at the origin.
  engine::GameObject* Trigger(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize({4, 4});
    box->SetTrigger(true);
    return o;
  }
};

TEST_F(PropsTest, AGustFiresOnceForTwoEntriesASecondApartAndStopsAfterTwoSeconds) {
  engine::GameObject* prop = Trigger("Gust");
  engine::GameObject* area = engine::GameObject::Create("Wind", prop);
  area->AddComponent<engine::AreaEffector2D>();
  // Switched off by hand first, so that finding it active after the first step proves the entry
  // turned it on.
  area->SetActive(false);
  auto* gust = prop->AddComponent<FangPi>();
  gust->Area = area;

  // Both balls start well outside. The box reaches 2 units from the origin and a ball has radius
  // 0.5, so contact begins at a distance of 2.5 along an axis.
  engine::Rigidbody2D* a = Ball({-10, 0});
  engine::Rigidbody2D* b = Ball({-10, 5});
  a->SetPosition({0, 0});
  Step();
  ASSERT_TRUE(area->activeSelf());
  // Counts frames from the one that saw the first entry: 1 here, 51 after the second body is in.
  // At 50 frames per second the gust should end near frame 100. Had the second entry restarted it,
  // the end would come near 150.
  int frames = 1;
  Step(49);  // 1 s after the first entry the second body comes in: nothing new
  b->SetPosition({1, 0});
  Step();
  frames += 50;
  EXPECT_TRUE(area->activeSelf());
  EXPECT_NEAR(gust->TimeValue, 1, 0.05f);
  // The limit of 200 keeps a gust that never ends from hanging the run; the check below then fails
  // with 200.
  while (area->activeSelf() && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 100, 1) << "the gust lasts 2 s";
  // Once the gust is over, the next entry fires again.
  a->SetPosition({-10, 0});
  // Both balls must be out, and steps must run, before one returns. Without a step in between,
  // physics would see no exit and so no new entry.
  b->SetPosition({-10, 5});
  Step(2);
  a->SetPosition({0, 0});
  Step();
  EXPECT_TRUE(area->activeSelf());
}

TEST_F(PropsTest, APresenceTriggerStaysOnUntilTheLastBodyHasLeft) {
  engine::GameObject* prop = Trigger("Shelf");
  engine::GameObject* lamp = engine::GameObject::Create("Lamp", prop);
  auto* presence = prop->AddComponent<CustomTriggerEvent>();
  presence->DisableOBJList.emplace_back(lamp);
  lamp->SetActive(false);

  // The centres are about 1.41 apart, more than the two radii together, so the balls do not push
  // each other out of the box.
  engine::Rigidbody2D* a = Ball({0, 0});
  engine::Rigidbody2D* b = Ball({1, 1});
  Step(2);
  EXPECT_TRUE(lamp->activeSelf());
  // One of two bodies leaves. A trigger that switched off at any exit would fail the next check;
  // the lamp has to wait for the second body.
  a->SetPosition({-20, 0});
  Step(2);
  EXPECT_TRUE(lamp->activeSelf());
  b->SetPosition({20, 0});
  Step(2);
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(PropsTest, ExtraGravityIsAForceOnTheBodyOrAnAccelerationWhateverItsMass) {
  // Gravity2DControl: Value 1 adds the world's gravity as a force: 9.81 / 4 m/s² on 4 kg.
  engine::Rigidbody2D* light = Ball({0, 0});
  light->SetMass(4);
  light->gameObject().AddComponent<Gravity2DControl>()->Init(1);
  // GravityControl: Value 1 doubles gravity for a body that uses it, and does nothing without.
  engine::Rigidbody2D* falling = Ball({10, 0}, 1);
  // The mass of 4 tells the two kinds apart. As a plain force the extra pull would add 9.81 / 4
  // and give about 12.3 m/s after a second; as an acceleration it gives 19.62.
  falling->SetMass(4);
  falling->gameObject().AddComponent<GravityControl>()->Init(1);
  engine::Rigidbody2D* floating = Ball({20, 0}, 0);
  floating->gameObject().AddComponent<GravityControl>()->Init(1);
  // 50 steps make one second from rest, so each speed below equals the acceleration in number. The
  // balls are 10 units apart and never touch.
  Step(50);
  EXPECT_NEAR(light->velocity().y, -9.81f / 4, 0.01f);
  EXPECT_NEAR(falling->velocity().y, -2 * 9.81f, 0.05f);
  EXPECT_FLOAT_EQ(floating->velocity().y, 0);
}

// Drives a state by hand with chosen times, without a running animator. The callbacks write what
// they receive into one list, prefixed by the kind of event, so a single comparison checks kind,
// key and order.
class TimelineTest : public testing_support::EngineFixture {
 protected:
  TimelineTest() {
    animated_ = engine::GameObject::Create("Door");
    auto* cb = animated_->AddComponent<NormalAnimatorCB>();
    cb->OnStartEvt.push_back([this](const std::string& k) { fired_.push_back("start:" + k); });
    cb->OnEndEvt.push_back([this](const std::string& k) { fired_.push_back("end:" + k); });
    cb->OnCustomEventEvt.push_back([this](const std::string& k) { fired_.push_back("custom:" + k); });
    state_.EnterName = {AttackAnimatorType::OnStart, "in"};
    state_.ExitName = {AttackAnimatorType::OnEnd, "out"};
    state_.Infos = {AnimatorInfo{{AttackAnimatorType::CustomEvent, "a"}, 0.2f},
                    AnimatorInfo{{AttackAnimatorType::CustomEvent, "b"}, 0.7f}};
  }
  // One update per value. The whole part is the cycle and the fraction the place in it, so 1.3
  // lies 0.3 into the second cycle.
  void Play(std::initializer_list<float> times) {
    for (float t : times) state_.OnStateUpdate(t);
  }

  engine::GameObject* animated_ = nullptr;
  NormalStateBehaviour state_;
  std::vector<std::string> fired_;
};

// With entries at 0.2 and 0.7, the update at 0.3 fires a and 0.8 fires b. 1.1 begins a new cycle
// and fires nothing, then 1.3 and 1.8 fire both again. The exit event comes from OnStateExit, not
// from a time.
TEST_F(TimelineTest, ALoopingStateFiresItsEntriesInEveryCycle) {
  state_.IsLoop = true;
  state_.OnStateEnter(*animated_);
  Play({0.1f, 0.3f, 0.8f, 1.1f, 1.3f, 1.8f});
  state_.OnStateExit();
  EXPECT_EQ((std::vector<std::string>{"start:in", "custom:a", "custom:b", "custom:a", "custom:b", "end:out"}), fired_);
}

// An update fires at most one entry. 0.9 is already past both 0.2 and 0.7, yet b has to wait for
// the update at 0.95.
TEST_F(TimelineTest, ALongUpdatePassingBothEntriesFiresThemOnConsecutiveUpdates) {
  state_.OnStateEnter(*animated_);
  Play({0.1f, 0.9f});
  EXPECT_EQ((std::vector<std::string>{"start:in", "custom:a"}), fired_);
  Play({0.95f});
  EXPECT_EQ((std::vector<std::string>{"start:in", "custom:a", "custom:b"}), fired_);
  // Without looping the entries do not come back.
  Play({1.3f, 1.8f});
  EXPECT_EQ(fired_.size(), 3u);
}

}  // namespace
}  // namespace game
