/*
 * Builds object trees from prefab and scene content and checks the objects, the hooks and the
 * reported errors. The fixture registers a small test component whose Awake hook notes whether it
 * had relatives in the tree at that moment. Content mistakes are collected by the engine's
 * resources and looked up here by file, JSON path and part of the message. The last test follows
 * objects through an immediate and a deferred scene load.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

struct Tagged : Component {
  std::string tag;
  bool awakeSawChildren = false;
  // A parent counts as well as a child, so a leaf object also passes once it is attached.
  void Awake() override { awakeSawChildren = gameObject().childCount() > 0 || gameObject().parent(); }
};

class Prefabs : public testing_support::EngineFixture {
 protected:
  Prefabs() {
    // Has to happen before anything is instantiated, because content naming an unregistered type
    // gives an "unknown component type" error.
    engine_->registry().Register<Tagged>("Tagged", [](Tagged& t, FieldReader& f) { f.Read("tag", t.tag); });
  }
  // File and path must match exactly, the message only in part. An empty path stands for a problem
  // with the file as a whole, such as a missing file.
  bool HasError(const std::string& file, const std::string& where, const std::string& fragment) const {
    for (const ContentError& e : engine_->resources().errors().list())
      if (e.file == file && e.where == where && e.message.find(fragment) != std::string::npos) return true;
    return false;
  }
  std::string AllErrors() const {
    std::string s;
    for (const ContentError& e : engine_->resources().errors().list()) s += e.ToString() + "\n";
    return s;
  }
};

TEST_F(Prefabs, BuildsTheTreeWithNestedPrefabsAndOverrides) {
  LogCapture capture;
  GameObject* panel = engine_->resources().Instantiate("Prefabs/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->layer(), 5);
  GameObject* close = panel->Find("Root/Close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->transform().localPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(close->transform().rect().sizeDelta, (Vec2{300, 120}));
  ASSERT_NE(close->Find("Label"), nullptr);
  auto* tag = close->GetComponent<Tagged>();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->tag, "button");
  EXPECT_TRUE(tag->awakeSawChildren);  // hooks run only once the whole tree exists
  EXPECT_EQ(panel->Find("Root")->transform().localScale(), (Vec3{2, 2, 2}));
  GameObject* hidden = panel->Find("Root/Hidden");
  EXPECT_FALSE(hidden->activeSelf());
  // The object is inactive, so Awake has not run and the flag keeps its initial false although the
  // object has a parent.
  EXPECT_FALSE(hidden->GetComponent<Tagged>()->awakeSawChildren);  // not awake yet
}

TEST_F(Prefabs, ContentErrorsNameTheFileThePathAndWhatWasExpected) {
  LogCapture capture;
  GameObject* panel = engine_->resources().Instantiate("Prefabs/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(HasError("Prefabs/Panel.json", "/children/0/children/1/rotation", "expected a number, found a string"))
      << AllErrors();
  EXPECT_TRUE(HasError("Prefabs/Panel.json", "/children/0/children/1/components/0/tag", "expected a string"))
      << AllErrors();
  EXPECT_TRUE(HasError("Prefabs/Panel.json", "/children/0/children/1/components/1/type",
                       "unknown component type \"NoSuchThing\""))
      << AllErrors();
  // The rest of the object is still built.
  EXPECT_NE(panel->Find("Root/Bad"), nullptr);
  EXPECT_TRUE(capture.Contains(engine_->resources().errors().list().front().ToString(), LogLevel::Error));
}

TEST_F(Prefabs, BrokenMissingOrSelfNestingFilesNeverCrash) {
  LogCapture capture;
  EXPECT_EQ(engine_->resources().Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(HasError("Prefabs/Missing.json", "", "file not found")) << AllErrors();
  EXPECT_EQ(engine_->resources().Instantiate("../outside"), nullptr);
  EXPECT_EQ(engine_->resources().Instantiate("/etc/passwd"), nullptr);
  // A prefab that nests itself still yields an object; the nesting is cut off at a depth limit and
  // reported.
  EXPECT_NE(engine_->resources().Instantiate("Prefabs/Loop"), nullptr);
  EXPECT_TRUE(HasError("Prefabs/Loop.json", "/prefab", "nested too deeply")) << AllErrors();
  EXPECT_FALSE(engine_->scenes().LoadSceneNow("Broken"));
  EXPECT_TRUE(HasError("Scenes/Broken.json", "", "not valid JSON")) << AllErrors();
}

TEST_F(Prefabs, SceneLoadsReplaceEverythingButPersistentObjectsAtTheEndOfTheFrame) {
  GameObject* service = GameObject::Create("UIRoot");
  GameObject::DontDestroyOnLoad(service);
  GameObject* stray = GameObject::Create("Stray");
  // The Ref turns false when its object is destroyed, where the raw pointer would dangle.
  Ref<GameObject> strayRef(stray);

  ASSERT_TRUE(engine_->scenes().LoadSceneNow("First"));
  EXPECT_FALSE(strayRef);
  ASSERT_NE(engine_->FindRoot("Level"), nullptr);
  EXPECT_EQ(engine_->FindObjectOfType<Tagged>()->tag, "pot");
  EXPECT_EQ(engine_->scenes().activeSceneName(), "First");

  struct Loader : Component {
    // Requests the load from inside an Update, while the objects to be replaced are still running;
    // the swap waits for the end of the frame.
    void Update() override { Engine::Current().scenes().LoadScene("Second"); }
  };
  GameObject::Create("loader")->AddComponent<Loader>();
  Ref<GameObject> level(engine_->FindRoot("Level"));
  std::vector<std::string> loaded;
  // Added after "First" was loaded, so "Second" is the one name it records.
  engine_->scenes().AddLoadedListener([&](const std::string& n) { loaded.push_back(n); });
  Step();
  EXPECT_FALSE(level);
  EXPECT_NE(engine_->FindRoot("Home"), nullptr);
  EXPECT_EQ(engine_->FindRoot("UIRoot"), service);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
  // "Home" and the persistent "UIRoot". The loader object went with the old scene.
  EXPECT_EQ(engine_->roots().size(), 2u);
}

}  // namespace
}  // namespace engine
