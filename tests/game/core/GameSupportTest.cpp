#include <gtest/gtest.h>

#include "engine/core/ShaderGlobals.h"
#include "engine/core/Time.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameSupport.h"
#include "game/core/IEnumeratorItem.h"
#include "game/core/MonoSingleton.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

std::vector<std::string> g_runs;

struct Poller {
  std::string name;
  void Poll() { g_runs.push_back(name); }
};

struct Single : MonoSingleton<Single> {
  static constexpr const char* kSingletonName = "Single";
  int inits = 0;
  // Counts the initialisations, so a second instance or a repeated OnInit would be noticed.
  void OnInit() override { ++inits; }
};

struct TickCounter {
  int ticks = 0;
  void OnTime(const EvtArgs&) { ++ticks; }
};

class GameSupportTest : public testing_support::EngineFixture {
 protected:
  GameSupportTest() : EngineFixture(60) {
    g_runs.clear();
    support_ = engine::GameObject::Create("GameSupport")->AddComponent<GameSupport>();
  }
  GameSupport* support_;
};

TEST_F(GameSupportTest, FreeUpdateListenersRotateThroughFiveBuckets) {
  std::vector<Poller> pollers;
  // The vector is filled completely before addresses are taken, because growing it would move the
  // pollers.
  for (int i = 1; i <= 6; ++i) pollers.push_back({"L" + std::to_string(i)});
  for (Poller& p : pollers) GameSupport::AddListener_FreeUpdate(&p, &Poller::Poll);
  // With five buckets the sixth listener wraps round to the first one.
  EXPECT_EQ(GameSupport::FreeUpdateList()[0].size(), 2u);  // L1 and L6
  // At 60 fps a step of >= 0.02 s comes every second frame.
  Step(2);
  EXPECT_EQ(g_runs, (std::vector<std::string>{"L1", "L6"}));
  // Eight frames are four more steps, one for each of L2 to L5: 2 + 4 = 6 calls.
  Step(8);
  EXPECT_EQ(g_runs.size(), 6u);
  GameSupport::RemoveListener_FreeUpdate(&pollers[0], &Poller::Poll);
  g_runs.clear();
  // The ten frames so far were one full round, so the first bucket is due again and now holds only
  // L6.
  Step(2);
  EXPECT_EQ(g_runs, (std::vector<std::string>{"L6"}));
}

TEST_F(GameSupportTest, OneTickPerSecondOfGameTimeAndNoneWhilePaused) {
  TickCounter counter;
  EvtDispatcher::AddListener(Events::OnTimeChange, &counter, &TickCounter::OnTime);
  // Sixty float deltas of 1/60 s fall just short of one second: the tick comes on frame 61.
  Step(60);
  EXPECT_EQ(counter.ticks, 0);
  Step();
  EXPECT_EQ(counter.ticks, 1);
  // A frame of 2.5 s of game time (the real delta is capped at 1/3 s, so scale it up) gives one
  // tick and drops the rest.
  engine::Time::SetTimeScale(7.5f);
  engine_->Frame(1.0 / 3.0);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(counter.ticks, 2);
  EXPECT_FLOAT_EQ(support_->SecondTimeValue, 0);

  engine::Time::SetTimeScale(0);
  const float before = engine::ShaderGlobals::GetFloat("globalUnscaledTime");
  Poller p{"paused"};
  GameSupport::AddListener_FreeUpdate(&p, &Poller::Poll);
  // 130 frames are more than two seconds of real time, enough to expose a tick or a free update
  // that ignores the time scale.
  Step(130);
  EXPECT_EQ(counter.ticks, 2);
  EXPECT_TRUE(g_runs.empty());
  EXPECT_NE(engine::ShaderGlobals::GetFloat("globalUnscaledTime"), before);
  // Over two unscaled seconds have passed and the value is still below 1, so it stays within a
  // range instead of growing.
  EXPECT_LT(engine::ShaderGlobals::GetFloat("globalUnscaledTime"), 1.0f);
}

TEST_F(GameSupportTest, IEnumeratorItemRestartsAndSingletonsAreCreatedOnce) {
  int first = 0, second = 0;
  IEnumeratorItem item;  // runs on GameSupport
  EXPECT_EQ(item.OBJ(), support_);
  // The lambda captures nothing and takes the pointer as a parameter, since parameters are copied
  // into the coroutine's frame while captures would live in the lambda object.
  auto counter = [](int* n) -> engine::Routine {
    for (;;) {
      co_await engine::NextFrame{};
      ++*n;
    }
  };
  item.Start(counter(&first));
  // Starting again ends the first routine before it has seen a frame, so its count stays 0 and
  // only the second one reaches 3.
  item.Start(counter(&second));
  Step(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 3);
  item.Stop();
  Step();
  EXPECT_EQ(second, 3);
  EXPECT_FALSE(item.IsRunning());

  Single* a = Single::inst();
  EXPECT_EQ(Single::inst(), a);
  EXPECT_EQ(a->inits, 1);
  // Persistent objects are kept across scene loads, which a singleton needs.
  EXPECT_TRUE(a->gameObject().persistent());
  EXPECT_EQ(a->gameObject().name(), "Single");
}

}  // namespace
}  // namespace game
