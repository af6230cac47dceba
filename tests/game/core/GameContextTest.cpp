#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "game/GameState.h"
#include "game/core/GameContext.h"

namespace game {
namespace {

struct Controller {
  static inline ContextPtr<Controller> Inst;
};

struct HookTag;
using Hook = ContextHook<HookTag, std::function<int(int)>>;
Hook g_hook;

// What one engine's game set is gone for the next engine: no stale pointer or hook survives a
// level, a test or a restart, whoever forgot to clear it.
TEST(GameContext, DiesWithItsEngine) {
  Controller live;
  {
    engine::Engine first;
    Controller::Inst = &live;
    g_hook = [](int x) { return x * 2; };
    EXPECT_EQ(Controller::Inst, &live);
    ASSERT_TRUE(g_hook);
    EXPECT_EQ(g_hook(21), 42);
  }
  engine::Engine second;
  EXPECT_EQ(Controller::Inst, nullptr);
  EXPECT_FALSE(g_hook);
}

// Each engine reaches its own context; without one, code reaches the standalone context, which
// the one reset clears.
TEST(GameContext, StandaloneUntilAnEngineAndClearedByTheReset) {
  Controller outside, inside;
  Controller::Inst = &outside;
  {
    engine::Engine engine;
    EXPECT_EQ(Controller::Inst, nullptr);
    Controller::Inst = &inside;
    EXPECT_EQ(&GameContext::Get(), &engine.Subsystem<GameContext>());
  }
  EXPECT_EQ(Controller::Inst, &outside);
  ResetGameState();
  EXPECT_EQ(Controller::Inst, nullptr);
}

}  // namespace
}  // namespace game
