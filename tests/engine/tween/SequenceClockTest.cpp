// A sequence callback counted from the end of the frame its sequence was played in lands on the
// very frame a routine's wait started beside it resumes, wherever in the frame both were started
// and whatever the frame deltas.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

constexpr float kWait = 0.1f;  // seconds, the pan's push

// Where in frame `startFrame` both are started.
enum class StartIn { Update, LateUpdate, EndOfFrame, BetweenFrames };

// A routine waiting kWait, and a sequence with one callback at kWait on each clock, started
// together. Each records the frame it ran on.
struct Starter : Component {
  uint64_t startFrame = 0;
  StartIn where = StartIn::Update;
  uint64_t routineAt = 0, afterStartAt = 0, timelineAt = 0;

  void Start() override {
    if (where != StartIn::EndOfFrame) return;
    StartCoroutine([](Starter* self) -> Routine {
      while (Time::frameCount() != self->startFrame) co_await NextFrame{};
      co_await EndOfFrame{};
      self->Both();
    }(this));
  }
  void Update() override {
    if (where == StartIn::Update && Time::frameCount() == startFrame) Both();
  }
  void LateUpdate() override {
    if (where == StartIn::LateUpdate && Time::frameCount() == startFrame) Both();
  }

  void Both() {
    StartCoroutine([](uint64_t* at) -> Routine {
      co_await WaitSeconds{kWait};
      *at = Time::frameCount();
    }(&routineAt));
    auto seq = Tweens::NewSequence();
    seq->InsertCallback(kWait, [this] { afterStartAt = Time::frameCount(); }, SequenceClock::AfterStartFrame)
        .InsertCallback(kWait, [this] { timelineAt = Time::frameCount(); });
    TweenSystem::Get().Play(gameObject(), std::move(seq));
  }
};

struct Fired {
  uint64_t routineAt, afterStartAt, timelineAt;
};

Fired Play(const std::vector<double>& deltas, StartIn where = StartIn::Update) {
  Engine engine;
  engine.Subsystem<TweenSystem>();
  auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
  starter->startFrame = 2;
  starter->where = where;
  for (const double delta : deltas) {
    engine.Frame(delta);
    if (where == StartIn::BetweenFrames && Time::frameCount() == starter->startFrame) starter->Both();
  }
  return {starter->routineAt, starter->afterStartAt, starter->timelineAt};
}

TEST(SequenceClock, ACallbackCountedFromTheStartFrameRunsOnTheFrameARoutineWaitStartedBesideItResumes) {
  struct Case {
    std::string name;
    std::vector<double> deltas;
  };
  std::vector<Case> cases;
  for (const int fps : {30, 50, 60, 120, 144}) cases.push_back({std::to_string(fps) + " fps", std::vector<double>(40, 1.0 / fps)});
  // A hitch in the start frame counts for neither; a frame of no time still ends the wait.
  cases.push_back({"a long start frame", {1 / 60.0, 1 / 60.0, 0.3}});
  cases.back().deltas.resize(30, 1 / 60.0);
  cases.push_back({"a frame without time", {0.02, 0.02, 0.02, 0.05, 0.05, 0, 0, 0.02}});
  // Frames of any length (a window's frames, a recording), 300 streams.
  uint64_t state = 0x2545F4914F6CDD1Dull;
  for (int stream = 0; stream < 300; ++stream) {
    Case c{"jittery stream " + std::to_string(stream), {}};
    for (int i = 0; i < 30; ++i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      c.deltas.push_back(0.001 + static_cast<double>(state >> 40) / static_cast<double>(1ull << 24) * 0.06);
    }
    cases.push_back(std::move(c));
  }

  for (const Case& c : cases)
    for (const auto& [where, name] : {std::pair{StartIn::Update, "in Update"}, {StartIn::LateUpdate, "in LateUpdate"},
                                      {StartIn::EndOfFrame, "at the end of the frame"},
                                      {StartIn::BetweenFrames, "between frames"}}) {
      SCOPED_TRACE(c.name + ", started " + name);
      const Fired run = Play(c.deltas, where);
      ASSERT_GT(run.routineAt, 2u);
      EXPECT_EQ(run.afterStartAt, run.routineAt);
    }
  // The sequence's own timeline includes the start frame: at a steady 60 fps its callback comes
  // one frame before the routine's.
  const Fired steady = Play(std::vector<double>(20, 1 / 60.0));
  EXPECT_EQ(steady.timelineAt + 1, steady.routineAt);
}

TEST(SequenceClock, TheSequenceLastsUntilTheCallbackRunsItOnceAndPlaysOnce) {
  LogCapture log;
  TweenManager tweens;
  std::vector<std::string> ran;
  auto seq = Tweens::NewSequence();
  seq->InsertCallback(0.1f, [&] { ran.push_back("tenth"); }, SequenceClock::AfterStartFrame)
      .AppendInterval(0.05f);
  seq->SetLoops(3).OnComplete([&] { ran.push_back("done"); });
  Sequence* raw = seq.get();
  const TweenHandle h = tweens.Add(std::move(seq));
  tweens.Update(0.08f, 0.08f);  // the start frame: 0.08 s in, the tenth counts from here
  EXPECT_EQ(raw->Loops(), 1);
  EXPECT_FLOAT_EQ(raw->Duration(), 0.18f);
  tweens.Update(0.06f, 0.06f);
  EXPECT_TRUE(ran.empty());
  tweens.Update(0.06f, 0.06f);
  EXPECT_EQ(ran, (std::vector<std::string>{"tenth", "done"}));
  EXPECT_FALSE(tweens.IsActive(h));
  EXPECT_EQ(log.Lines().size(), 1u);

  // Finished at once before its time, the sequence still runs it, once.
  ran.clear();
  auto early = Tweens::NewSequence();
  early->InsertCallback(0.1f, [&] { ran.push_back("tenth"); }, SequenceClock::AfterStartFrame);
  const TweenHandle e = tweens.Add(std::move(early));
  tweens.Update(0.02f, 0.02f);
  EXPECT_TRUE(tweens.Complete(e));
  EXPECT_EQ(ran, std::vector<std::string>{"tenth"});
}

}  // namespace
}  // namespace engine
