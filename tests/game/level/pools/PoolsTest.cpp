#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/level/pools/ParticleBurst.h"
#include "game/level/pools/ParticleDestroySelf.h"
#include "game/level/pools/Pool_Effect.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/level/pools/Pool_Sound.h"
#include "game/level/pools/TipHost.h"
#include "game/level/pools/VFX.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// The three pools boot creates, from the built content, at 50 frames per second.
class PoolsTest : public testing_support::EngineFixture {
 protected:
  // Order matters here. The audio defaults select the null mode before the pools exist, and the
  // component types are registered before Instantiate, because content names its components by
  // type string.
  PoolsTest() : EngineFixture(50, PANFLIP_CONTENT_DIR) {
    engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .clockOnly = true});
    RegisterAudioAndPoolComponents(engine_->registry());
    for (const char* path : {"Pool/Pool_OBJ", "Pool/Pool_Effect", "Pool/Pool_Sound"})
      EXPECT_NE(engine_->resources().Instantiate(path), nullptr) << path;
  }
  // The tip host may still hold callbacks that refer to locals of the finished test, so it must be
  // gone before the next test shows a tip.
  ~PoolsTest() override {
    TipHost::Uninstall();
    engine::AudioService::SetDefaults({});
  }

  // Joins the recorded content errors, one per line, so that a failed check shows what went wrong
  // in the content.
  std::string ContentErrors() const {
    std::string all;
    for (const engine::ContentError& e : engine_->resources().errors().list()) all += e.ToString() + "\n";
    return all;
  }

  // A pooled effect that gives itself back after `time` seconds.
  void AddTimedEffect(float time) {
    engine::PoolTemplateDef def;
    def.name = "Timed";
    def.node = nlohmann::json::parse(R"({ "components": [ { "type": "ParticleDestroySelf", "poolType": "Pool_Effect" } ] })");
    // The wait is written into the template's one component before AddTemplate, so objects spawned
    // from it start with this time.
    def.node["components"][0]["Time"] = time;
    Pool_Effect::pool->AddTemplate(def);
  }
};

TEST_F(PoolsTest, ThePoolPrefabsBuildCleanlyAndEveryEffectOutlivesItsParticles) {
  EXPECT_TRUE(engine_->resources().errors().empty()) << ContentErrors();
  ASSERT_NE(Pool_OBJ::pool, nullptr);
  ASSERT_NE(Pool_Effect::pool, nullptr);
  ASSERT_NE(Pool_Sound::pool, nullptr);
  EXPECT_EQ(&Pool_Sound::Tra->gameObject(), &Pool_Sound::pool->gameObject());
  EXPECT_FALSE(Pool_Sound::IsDestroy);

  for (const char* name : {"Sparkle", "SmokePuff", "StarBurst", "Confetti", "Fireworks", "CloudPuff", "PanFlip", "LostPoof"}) {
    engine::GameObject* effect = Pool_Effect::GetResources(name, 1.5f);
    ASSERT_NE(effect, nullptr) << name;
    EXPECT_EQ(effect->transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    auto* timer = effect->GetComponent<ParticleDestroySelf>();
    ASSERT_NE(timer, nullptr) << name;
    EXPECT_EQ(timer->poolType, PoolType::Pool_Effect) << name;
    std::vector<ParticleBurst*> bursts;
    effect->GetComponentsInChildren(bursts);
    ASSERT_FALSE(bursts.empty()) << name;
    for (ParticleBurst* burst : bursts) {
      EXPECT_LE(burst->MaxDuration(), timer->Time) << name << " is given back before its particles are gone";
      EXPECT_TRUE(burst->isPlaying()) << name;
      // Drawn by the world cameras: on screen while its particles fly, on its sorting layer.
      if (burst->delay.y <= 0) EXPECT_TRUE(burst->bounds().has_value()) << name;
      EXPECT_EQ(burst->sortingLayerName(), burst->sortingLayer) << name;
      for (const std::string& sprite : burst->sprites)
        EXPECT_TRUE(engine_->resources().Exists(sprite, engine::ResourceKind::Sprite)) << sprite;
    }
  }
  // Every effect has played out and is back by the end of its own time.
  Step(150);
  EXPECT_EQ(Pool_Effect::pool->SpawnedCount("Confetti"), 0);
  EXPECT_EQ(Pool_Effect::pool->SpawnedCount("Fireworks"), 0);
}

TEST_F(PoolsTest, ABurstIsSeenOnlyWhileItsParticlesLive) {
  engine::GameObject* effect = Pool_Effect::GetResources("Sparkle", 2);
  ASSERT_NE(effect, nullptr);
  effect->transform().SetPosition({10, 20, 0});
  ParticleBurst* burst = effect->GetComponent<ParticleBurst>();
  ASSERT_NE(burst, nullptr);
  const std::optional<engine::Bounds> flying = burst->bounds();
  ASSERT_TRUE(flying.has_value());
  // Around where the effect was put, the particles at the effect's scale.
  EXPECT_NEAR(flying->center.x, 10, 1);
  EXPECT_NEAR(flying->center.y, 20, 1);
  EXPECT_NEAR(flying->size().x, burst->size.x * 2, 0.01f);
  Step(static_cast<int>(burst->MaxDuration() / 0.02f) + 2);
  EXPECT_FALSE(burst->bounds().has_value());
}

TEST_F(PoolsTest, TheEffectIsBackAfterItsTimeOfGameTimeWhichStandsStillAtTimeScaleZero) {
  AddTimedEffect(2);
  engine::GameObject* effect = Pool_Effect::GetResources("Timed", 1);
  // 99 frames are 1.98 s, just short of the wait; the next frame reaches 2 s and gives the effect
  // back.
  Step(99);
  EXPECT_TRUE(Pool_Effect::pool->IsSpawned(effect));
  Step(1);
  EXPECT_FALSE(Pool_Effect::pool->IsSpawned(effect));
  EXPECT_EQ(effect->parent(), &Pool_Effect::Tra->gameObject());

  effect = Pool_Effect::GetResources("Timed", 1);
  // One second runs before the stop. The 200 frames at scale 0 add nothing, so exactly 50 more are
  // needed: still out after 49, back after the 50th.
  Step(50);
  engine::Time::SetTimeScale(0);
  Step(200);
  EXPECT_TRUE(Pool_Effect::pool->IsSpawned(effect));
  engine::Time::SetTimeScale(1);
  Step(49);
  EXPECT_TRUE(Pool_Effect::pool->IsSpawned(effect));
  Step(1);
  EXPECT_FALSE(Pool_Effect::pool->IsSpawned(effect));
}

TEST_F(PoolsTest, ReactivatingOrRefreshingRestartsTheWaitInsteadOfAddingOne) {
  AddTimedEffect(2);
  engine::GameObject* effect = Pool_Effect::GetResources("Timed", 1);
  Step(50);
  // Half of the wait is used up at this point. If the old wait lived on beside the new one, the
  // effect would be back after 50 more frames and the check after 99 would fail.
  effect->SetActive(false);
  effect->SetActive(true);  // a full 2 s from here
  Step(99);
  EXPECT_TRUE(Pool_Effect::pool->IsSpawned(effect));
  Step(1);
  EXPECT_FALSE(Pool_Effect::pool->IsSpawned(effect));

  effect = Pool_Effect::GetResources("Timed", 1);
  Step(50);
  // The new wait replaces the one second that was left. The effect is due 150 frames from here, so
  // it is still out after 100 and back after 50 more.
  effect->GetComponent<ParticleDestroySelf>()->RefreshTime(3);
  Step(100);  // where the first wait would have ended
  EXPECT_TRUE(Pool_Effect::pool->IsSpawned(effect));
  Step(50);
  EXPECT_FALSE(Pool_Effect::pool->IsSpawned(effect));
}

TEST_F(PoolsTest, PoolsAndWhatTheyHoldSurviveASceneChange) {
  engine::GameObject* level = engine::GameObject::Create("Level");
  // Ref turns false once its object is destroyed, so the fate of each object can be checked below
  // without touching a dead pointer.
  engine::Ref<engine::GameObject> atPool = Pool_Effect::GetResources("Sparkle", 1);
  // Parented to the level instead of the pool, so it goes down with the scene. The pool has to
  // cope with losing it and still hand out a SmokePuff afterwards.
  engine::Ref<engine::GameObject> inLevel = Pool_Effect::GetResources("SmokePuff", level, 1);
  engine::Ref<engine::GameObject> sound = Pool_Sound::GetResources("SFX_Loop");
  engine_->DestroySceneObjects();  // what a scene load does first

  ASSERT_NE(Pool_OBJ::pool, nullptr);
  ASSERT_NE(Pool_Effect::pool, nullptr);
  ASSERT_NE(Pool_Sound::pool, nullptr);
  EXPECT_TRUE(atPool);
  EXPECT_TRUE(sound);
  EXPECT_FALSE(inLevel);
  Pool_Effect::RemoveResources(atPool.Get());  // given back in the next scene
  EXPECT_FALSE(Pool_Effect::pool->IsSpawned(atPool.Get()));
  EXPECT_NE(Pool_Effect::GetResources("SmokePuff", 1), nullptr);
}

TEST_F(PoolsTest, FloatingTipsAndSpareTentaclesFromTheObjectPool) {
  // The UI side, as the UI root provides it: a container, a projection and the tip's text.
  engine::GameObject* uiRoot = engine::GameObject::Create("Root");
  std::vector<std::string> texts;
  engine::PoolTemplateDef tip;
  tip.name = "UITip";
  tip.node = nlohmann::json::parse(R"({ "children": [ { "name": "Tip", "children": [ { "name": "Text" } ] } ] })");
  Pool_OBJ::pool->AddTemplate(tip);
  VFX* vfx = Pool_OBJ::pool->gameObject().AddComponent<VFX>();  // a fourth facade on the same pool

  // Without an installed host there is no container to put a tip in, so the call must return
  // without spawning one.
  Pool_OBJ::ShowTip("-1", {1, 2, 0}, 1.3f);
  EXPECT_EQ(Pool_OBJ::pool->SpawnedCount("UITip"), 0);  // no UI root yet

  // The projection multiplies by 100, which turns the world point (1, 2) into (100, 200) below.
  // The callbacks write into a local by reference, so the host must not be used after this test.
  TipHost::Install({.container = [uiRoot] { return uiRoot; },
                    .uiPosition = [](engine::Vec3 p) { return engine::Vec3{p.x * 100, p.y * 100, 0}; },
                    .initTip = [&texts](engine::GameObject&, const std::string& s) { texts.push_back("tip " + s); },
                    .setText = [&texts](engine::GameObject& text, const std::string& s) {
                      texts.push_back(text.name() + " " + s);
                    }});
  Pool_OBJ::ShowTip("-1", {1, 2, 0}, 1.3f);
  ASSERT_EQ(uiRoot->childCount(), 1);
  engine::GameObject* shown = uiRoot->GetChild(0);
  EXPECT_EQ(shown->name(), "UITip");
  EXPECT_EQ(shown->transform().localScale(), (engine::Vec3{1.3f, 1.3f, 1.3f}));
  EXPECT_EQ(shown->transform().position(), (engine::Vec3{100, 200, 0}));
  // The two facades fill in the text differently: Pool_OBJ goes through initTip with the whole
  // tip, VFX through setText with the child named Text. The prefixes in the list show which
  // callback ran.
  VFX::ShowTip("+5", {0, 1, 0});
  EXPECT_EQ(texts, (std::vector<std::string>{"tip -1", "Text +5"}));
  EXPECT_EQ(Pool_OBJ::GetUITip()->parent(), uiRoot);

  // Spare tentacles: queued far away and handed out again before new ones are made.
  engine::GameObject* tentacle = Pool_OBJ::GetTentacle();
  ASSERT_NE(tentacle, nullptr);
  EXPECT_EQ(tentacle->name(), "Tentacl_UV");
  tentacle->transform().SetPosition({3, 3, 0});
  // The spare is moved out of view rather than destroyed, so the next GetTentacle returns the very
  // same object.
  Pool_OBJ::RemoveTentacle(tentacle);
  EXPECT_EQ(tentacle->transform().position(), (engine::Vec3{0, 10000, 0}));
  EXPECT_EQ(Pool_OBJ::GetTentacle(), tentacle);
  EXPECT_EQ(VFX::GetTentacle(uiRoot)->parent(), uiRoot);
  engine::GameObject::DestroyImmediate(vfx);
}

TEST_F(PoolsTest, ABurstFliesUnderGravityShrinksFadesAndPlaysAgainWhenHandedOutAgain) {
  engine::GameObject* object = engine::GameObject::Create("Burst");
  // Kept inactive while the fields are set, because the burst starts when the object becomes
  // active and must find its final values.
  object->SetActive(false);
  auto* burst = object->AddComponent<ParticleBurst>();
  burst->count = 3;
  // Ranges with equal ends take the chance out of a burst, so the positions can be worked out.
  // Speed 2 at angle 0 flies straight along x.
  burst->speed = {2, 2};
  burst->angle = {0, 0};
  burst->spin = {0, 0};
  burst->gravity = {0, -10};
  burst->life = {1, 1};
  burst->size = {1, 0};
  burst->fadeOut = 0.5f;
  burst->delay = {0.2f, 0.2f};
  object->SetActive(true);
  ASSERT_EQ(burst->particles().size(), 3u);

  Step(5);  // 0.1 s: still waiting for its delay
  EXPECT_FALSE(ParticleBurst::Visible(burst->particles()[0]));
  // 35 frames are 0.7 s, less the delay of 0.2 s. After 0.5 s of life x is 2 × 0.5 = 1, y is about
  // -10 × 0.25 / 2 = -1.25, and the size is half way from 1 to 0. The fade is just about to begin.
  Step(30);  // 0.5 s into its life
  const ParticleBurst::Particle& p = burst->particles()[0];
  EXPECT_TRUE(ParticleBurst::Visible(p));
  EXPECT_NEAR(p.position.x, 1.0f, 0.01f);
  EXPECT_NEAR(p.position.y, -1.25f, 0.1f);  // ½ g t², stepped per frame
  EXPECT_NEAR(burst->SizeOf(p), 0.5f, 0.01f);
  EXPECT_NEAR(burst->ColorOf(p).a, 1.0f, 0.01f);
  // A copy, since p refers to the live particle and would move along with it.
  const engine::Vec2 before = p.position;
  engine::Time::SetTimeScale(0);
  Step(20);
  EXPECT_EQ(burst->particles()[0].position, before);  // game time stands still
  engine::Time::SetTimeScale(1);
  Step(13);  // 0.75 s: half way through the fade
  EXPECT_NEAR(burst->ColorOf(burst->particles()[0]).a, 0.5f, 0.02f);
  // 61 frames of game time have now passed, 1.22 s, beyond the delay and life of 1.2 s together.
  Step(13);
  EXPECT_FALSE(burst->isPlaying());

  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->particles()[0].position.x, 0.0f);
}

TEST_F(PoolsTest, GivingBackAStrangerDestroysItAndAGonePoolSpawnsNothing) {
  engine::Ref<engine::GameObject> stranger = engine::GameObject::Create("Stranger");
  // 0.1 s is 5 frames; the sixth leaves room for the destruction to take effect.
  stranger->AddComponent<ParticleDestroySelf>()->RefreshTime(0.1f);
  Step(6);
  EXPECT_FALSE(stranger);  // a hand-placed effect destroys itself instead

  // Destroying the pool object clears the static pointer and sets the flag. Later calls must find
  // this and return null instead of reaching into a dead pool.
  engine::GameObject::DestroyImmediate(&Pool_Sound::pool->gameObject());
  EXPECT_TRUE(Pool_Sound::IsDestroy);
  EXPECT_EQ(Pool_Sound::pool, nullptr);
  EXPECT_EQ(Pool_Sound::GetResources("SFX_Once"), nullptr);
  EXPECT_EQ(Pool_Sound::ShowSound("SFX_Once"), nullptr);
  EXPECT_NE(Pool_Effect::GetResources("Sparkle", 1), nullptr);  // the others are unaffected
}

}  // namespace
}  // namespace game
