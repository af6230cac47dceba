/*
 * Checks how a UI event behaves when its listeners change during a call, and how relative object
 * paths resolve. The event test needs no engine and writes its calls to a log, so order and timing
 * show as plain strings. The path test runs on the engine fixture, since its objects are created
 * through GameObject.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ObjectPath.h"
#include "engine/ui/UIEvent.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

TEST(UIEvent, ListenersMayComeAndGoWhileTheEventRuns) {
  UIEvent<int> event;
  std::vector<std::string> log;
  UIEvent<int>::ListenerId self = 0, later = 0;
  self = event.AddListener([&](int v) {
    log.push_back("once " + std::to_string(v));
    event.RemoveListener(self);  // its own removal while running
  });
  event.AddListener([&](int v) {
    log.push_back("adder " + std::to_string(v));
    // The guard keeps the second call from adding another one; it works because a real listener's
    // id is not 0, the value an empty function gets.
    if (!later) later = event.AddListener([&](int w) { log.push_back("later " + std::to_string(w)); });
  });
  // Registered before the listener that removes it, so the first call still reaches it and the
  // second does not.
  const UIEvent<int>::ListenerId gone = event.AddListener([&](int) { log.push_back("gone"); });
  event.AddListener([&](int) { event.RemoveListener(gone); });

  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"once 1", "adder 1", "gone"})) << "additions wait for the next call";
  log.clear();
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"adder 2", "later 2"}));
  // The adder, the remover and the later one are left.
  EXPECT_EQ(event.listenerCount(), 3);
  EXPECT_FALSE(event.RemoveListener(gone));
  event.RemoveAllListeners();
  event.Invoke(3);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(event.AddListener({}), 0u) << "an empty function is not a listener";
}

class ObjectPathTest : public testing_support::EngineFixture {};

TEST_F(ObjectPathTest, PathsLeadDownUpAndSideways) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* root = GameObject::Create("Root", panel);
  GameObject* close = GameObject::Create("Close", root);
  GameObject* label = GameObject::Create("Label", close);
  GameObject* title = GameObject::Create("Title", root);
  struct Case {
    const char* path;
    GameObject* from;
    GameObject* expected;
  };
  // From Close, ".." is Root. Four steps up pass Root and Panel and leave the tree, which gives
  // null, as an empty path does.
  const Case cases[] = {
      {"Root/Close/Label", panel, label}, {".", close, close},       {"./Label", close, label},
      {"..", close, root},                {"../Title", close, title}, {"../../Title", label, title},
      {"", panel, nullptr},               {"Root/Nope", panel, nullptr}, {"../../../..", close, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(ObjectPath::Resolve(*c.from, c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace engine
