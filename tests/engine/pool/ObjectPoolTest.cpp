/*
 * Builds object pools from JSON, as content would, and follows objects through spawning, giving
 * back, scene changes and misuse. The fixture registers the component types and instantiates the
 * pool; Probe counts lifecycle hooks to show when an object is really switched on or off. Tests
 * hold a Ref instead of a plain pointer where an object may be destroyed, so that its end can be
 * checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Counts the hooks a pooled object goes through.
struct Probe : Component {
  int awakes = 0, enables = 0, disables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

struct Tagged : Component {
  std::string tag;
};

class ObjectPoolTest : public testing_support::EngineFixture {
 protected:
  ObjectPoolTest() {
    // The JSON names components by these strings, so they must be registered before a pool is
    // instantiated.
    engine_->registry().Register<ObjectPool>("ObjectPool", &ObjectPool::ReadFields);
    engine_->registry().Register<Probe>("Probe");
    engine_->registry().Register<Tagged>("Tagged", [](Tagged& t, FieldReader& f) { f.Read("tag", t.tag); });
  }

  // A pool object built from content, the way the game's pool prefabs are.
  ObjectPool& MakePool(const char* json) {
    // The last two arguments make the parser throw on malformed JSON and accept comments in it.
    GameObject* object = engine_->resources().InstantiateNode(nlohmann::json::parse(json, nullptr, true, true),
                                                              "test.json", "", nullptr);
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<ObjectPool>();
  }

  // The place must match exactly, the message only in part, so rewording a message around the
  // fragment does not break a test.
  bool HasError(const std::string& where, const std::string& fragment) const {
    for (const ContentError& e : engine_->resources().errors().list())
      if (e.where == where && e.message.find(fragment) != std::string::npos) return true;
    return false;
  }
};

constexpr const char* kSparkPool = R"({
  "name": "Pool",
  "components": [ { "type": "ObjectPool", "templates": [
    { "name": "Spark", "preload": 2,
      "node": { "scale": 2, "position": [1, 2], "components": [ { "type": "Probe" } ],
                "children": [ { "name": "Glow" } ] } } ] } ]
})";

TEST_F(ObjectPoolTest, SpawnHandsOutAParkedObjectAgainWithItsAuthoredTransform) {
  ObjectPool& pool = MakePool(kSparkPool);
  EXPECT_EQ(pool.ParkedCount("Spark"), 2);
  EXPECT_EQ(pool.InstanceCount(), 2);

  GameObject* spark = pool.Spawn("Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name(), "Spark");
  EXPECT_TRUE(spark->activeInHierarchy());
  EXPECT_EQ(spark->parent(), &pool.gameObject());
  ASSERT_NE(spark->Find("Glow"), nullptr);
  auto* probe = spark->GetComponent<Probe>();
  EXPECT_EQ(probe->awakes, 1);  // preloading ran no hook; handing out did
  EXPECT_EQ(probe->enables, 1);

  GameObject* holder = GameObject::Create("Holder");
  // Parent, scale and position are all changed from the authored ones, so the checks after the
  // next spawn show that the pool puts them back.
  spark->SetParent(holder, false);
  spark->transform().SetLocalScale({5, 5, 5});
  spark->transform().SetLocalPosition({9, 9, 0});
  ASSERT_TRUE(pool.Despawn(spark));
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_EQ(spark->parent(), &pool.gameObject());
  EXPECT_EQ(probe->disables, 1);
  EXPECT_FALSE(pool.IsSpawned(spark));
  EXPECT_TRUE(pool.Owns(spark));

  GameObject* again = pool.Spawn("Spark", holder);
  EXPECT_EQ(again, spark);  // the object given back last comes out first
  EXPECT_EQ(again->parent(), holder);
  EXPECT_EQ(again->transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(again->transform().localPosition(), (Vec3{1, 2, 0}));
  // Awake ran once for the object's whole life, while enabling runs again at every handing out.
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(pool.SpawnedCount("Spark"), 1);
  EXPECT_EQ(pool.ParkedCount("Spark"), 1);

  // When the parked ones run out, new ones are built.
  pool.Spawn("Spark");
  // One was out and one parked: the spawn before this takes the parked one, and this one finds
  // none left and builds the third instance.
  pool.Spawn("Spark");
  EXPECT_EQ(pool.SpawnedCount("Spark"), 3);
  EXPECT_EQ(pool.InstanceCount(), 3);
}

TEST_F(ObjectPoolTest, ParkedObjectsAndObjectsSpawnedAtThePoolSurviveASceneLoad) {
  ObjectPool& pool = MakePool(kSparkPool);
  ASSERT_TRUE(engine_->scenes().LoadSceneNow("First"));
  GameObject* level = engine_->FindRoot("Level");
  ASSERT_NE(level, nullptr);

  // Three objects for the three fates: out under the pool, out under the level, and given back
  // from the level. Two were preloaded, so the third is newly built.
  Ref<GameObject> atPool = pool.Spawn("Spark");
  Ref<GameObject> inLevel = pool.Spawn("Spark", level);
  Ref<GameObject> parked = pool.Spawn("Spark", level);
  // Giving it back moves it from the level to the pool, which is why it outlives the scene.
  pool.Despawn(parked.Get());
  ASSERT_TRUE(engine_->scenes().LoadSceneNow("Second"));

  EXPECT_TRUE(atPool);
  EXPECT_TRUE(atPool->activeSelf());
  EXPECT_TRUE(parked);
  EXPECT_FALSE(inLevel);  // it went with its scene; the pool forgets it
  EXPECT_EQ(pool.SpawnedCount("Spark"), 1);
  // Given back in the new scene, and handed out again there.
  EXPECT_TRUE(pool.Despawn(atPool.Get()));
  // The one parked before the load and the one just given back.
  EXPECT_EQ(pool.ParkedCount("Spark"), 2);
  EXPECT_NE(pool.Spawn("Spark", engine_->FindRoot("Home")), nullptr);
}

TEST_F(ObjectPoolTest, MisusesAreReportedAndLeaveObjectsAlone) {
  ObjectPool& pool = MakePool(R"({ "name": "Pool", "components": [ { "type": "ObjectPool", "templates": [
      { "name": "Spark", "limit": 1, "node": {} } ] } ] })");
  LogCapture log;

  EXPECT_EQ(pool.Spawn("Nothing"), nullptr);
  EXPECT_EQ(pool.Spawn("Nothing"), nullptr);
  // Asked for twice, reported once.
  EXPECT_EQ(log.Count("object pool \"Pool\" has no template \"Nothing\""), 1);

  GameObject* stranger = GameObject::Create("Stranger");
  EXPECT_FALSE(pool.Despawn(stranger));
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->parent(), nullptr);

  GameObject* first = pool.Spawn("Spark");
  // The limit of 1 does not hold back spawning; two objects may be out at once. It caps how many
  // are kept parked.
  Ref<GameObject> second = pool.Spawn("Spark");
  EXPECT_TRUE(pool.Despawn(first));
  EXPECT_FALSE(pool.Despawn(first));  // twice
  EXPECT_TRUE(log.Contains("object pool \"Pool\": \"Spark\" was already given back"));

  // Beyond the limit a given-back object is destroyed instead of parked.
  EXPECT_TRUE(pool.Despawn(second.Get()));
  // The destruction takes effect during the step, after which the Ref turns false. The first
  // object already fills the single parking place, so the second one had none.
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(pool.ParkedCount("Spark"), 1);
}

TEST_F(ObjectPoolTest, TemplatesComeFromContentNodesPrefabFilesAndFolders) {
  // "Missing" stands before "Prefabs" to show that a folder without the wanted prefab does not
  // stop the search. The last three templates are wrong on purpose; the valid ones beside them
  // must still work.
  ObjectPool& pool = MakePool(R"({ "name": "Pool", "components": [ { "type": "ObjectPool",
      "folders": ["Missing", "Prefabs"],
      "templates": [
        { "name": "Inline", "node": { "components": [ { "type": "Tagged" } ] } },
        { "name": "FromFile", "prefab": "Prefabs/Button", "preload": 1 },
        { "name": "Broken", "prefab": "Prefabs/NoSuchFile" },
        { "name": "Both", "node": {}, "prefab": "Prefabs/Button" },
        { "name": "Typo", "preload": -3, "nodes": {} }
      ] } ] })");

  EXPECT_EQ(pool.ParkedCount("FromFile"), 1);
  GameObject* fromFile = pool.Spawn("FromFile");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->name(), "FromFile");  // the template's name, not the prefab's
  EXPECT_NE(fromFile->Find("Label"), nullptr);
  EXPECT_NE(pool.Spawn("Inline")->GetComponent<Tagged>(), nullptr);
  // Undeclared names are looked for in the folders.
  GameObject* button = pool.Spawn("Button");
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->Find("Label"), nullptr);

  // A template whose prefab cannot be loaded, or that names two sources, spawns nothing.
  EXPECT_EQ(pool.Spawn("Broken"), nullptr);
  EXPECT_EQ(pool.Spawn("Both"), nullptr);
  // The paths count templates from 0, so 3 is "Both" and 4 is "Typo". The latter yields two
  // separate errors, one for the negative preload and one for the misspelt field.
  EXPECT_TRUE(HasError("/components/0/templates/3/prefab", "exactly one of"));
  EXPECT_TRUE(HasError("/components/0/templates/4/preload", "expected 0 or more"));
  EXPECT_TRUE(HasError("/components/0/templates/4/nodes", "unknown field"));
}

}  // namespace
}  // namespace engine
