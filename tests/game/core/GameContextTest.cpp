#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameState.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameContext.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/DataContral.h"
#include "tests/support/TempDir.h"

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

// What each value saw as the context went: its name, and whether the event listeners were
// still there (its own subscription among them).
std::vector<std::string> g_teardown;

template <ContextTeardown When>
struct Subscriber {
  static constexpr ContextTeardown kTeardown = When;
  std::string name;
  Subscriber() { EvtDispatcher::AddListener(Events::OnNewDay, this, &Subscriber::On); }
  ~Subscriber() {
    g_teardown.push_back(name + (EvtDispatcher::HasEvent(Events::OnNewDay) ? " heard" : " deaf"));
    EvtDispatcher::RemoveListener(Events::OnNewDay, this, &Subscriber::On);
  }
  void On(const EvtArgs&) {}
};
struct Plain {
  std::string name;
  ~Plain() { g_teardown.push_back(name); }
};

// The context goes in a fixed order, whatever the order its values were made in: what still
// unsubscribes as it goes first, the rest newest first, the listeners last, so no teardown finds
// them gone or remade.
TEST(GameContext, GoesModelsFirstTheRestNewestFirstAndTheListenersLast) {
  g_teardown.clear();
  {
    engine::Engine engine;
    GameContext& context = GameContext::Get();
    context.Slot<Plain>().name = "older";
    context.Slot<Subscriber<ContextTeardown::WithTheRest>>().name = "service";
    context.Slot<Subscriber<ContextTeardown::First>>().name = "models";
  }
  EXPECT_EQ(g_teardown, (std::vector<std::string>{"models heard", "service heard", "older"}));
  ResetGameState();
}

// An engine that goes without the reset (an early return, a crash path of a test) takes the
// loaded records and models with it; they leave the listeners they hold on the way out.
TEST(GameContext, TakesTheLoadedModelsWithItsEngineEvenWithoutTheReset) {
  testing_support::TempDir saves;
  {
    engine::Engine engine(engine::EngineDef{.contentDir = PANFLIP_CONTENT_DIR});
    DataContral::SetSaveFolder(saves.str());
    ASSERT_TRUE(DataContral::LoadData(nullptr));
    ASSERT_NE(DataContral::Player, nullptr);
    ASSERT_NE(DataContral::gameData, nullptr);
    EXPECT_TRUE(EvtDispatcher::HasEvent(Events::OnTimeChange));
  }
  engine::Engine next;
  EXPECT_EQ(DataContral::Player, nullptr);
  EXPECT_EQ(DataContral::playerData, nullptr);
  EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnTimeChange));
  EXPECT_FALSE(DataContral::HasExcleData());
}

}  // namespace
}  // namespace game
