/*
 * Routines are started on a component and then driven by stepping frames, with progress seen
 * through counters, flags and a trace. The tests cover when waits resume, how one routine waits
 * for another, and which events stop a routine. The engine-wide Count of live routines confirms
 * that finished and stopped ones are dropped rather than left waiting.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Count never returns, so a routine made from it lives until something stops it, and steps shows
// how often it resumed.
struct Owner : Component {
  int steps = 0;
  Routine Count(double seconds) {
    for (;;) {
      co_await WaitSeconds{seconds};
      ++steps;
    }
  }
};

using Routines = testing_support::EngineFixture;

TEST_F(Routines, SecondsCountFromTheEndOfTheFrameAndResumeOnTheFirstFrameAfter) {
  auto* o = GameObject::Create("o")->AddComponent<Owner>();
  int resumedAtFrame = -1;
  Step();
  const auto startFrame = Time::frameCount();
  // The result pointer is a parameter, not a capture, because the lambda object dies with this
  // statement while the coroutine frame lives on.
  o->StartCoroutine([](int* at) -> Routine {
    co_await WaitSeconds{0.1};  // five frames of 0.02 s
    *at = static_cast<int>(Time::frameCount());
  }(&resumedAtFrame));
  // Four frames make 0.08 s, short of the wait; the fifth reaches 0.1 s.
  Step(4);
  EXPECT_EQ(resumedAtFrame, -1);
  Step();
  EXPECT_EQ(resumedAtFrame, static_cast<int>(startFrame + 5));

  // Zero seconds still waits for the next frame.
  bool zero = false;
  o->StartCoroutine([](bool* done) -> Routine {
    co_await WaitSeconds{0};
    *done = true;
  }(&zero));
  EXPECT_FALSE(zero);
  Step();
  EXPECT_TRUE(zero);
}

TEST_F(Routines, NestedRoutinesAndPredicatesResumeInOrder) {
  auto* o = GameObject::Create("o")->AddComponent<Owner>();
  std::vector<std::string> trace;
  bool gate = false;
  auto inner = [](std::vector<std::string>* t) -> Routine {
    t->push_back("inner start");
    co_await NextFrame{};
    t->push_back("inner end");
  };
  o->StartCoroutine([](std::vector<std::string>* t, bool* g, auto innerFn) -> Routine {
    t->push_back("outer start");
    // Awaiting a routine runs it at once up to its own first wait, so both start entries are there
    // before any Step.
    co_await innerFn(t);
    t->push_back("after inner");
    co_await WaitUntil{[g] { return *g; }};
    t->push_back("gate open");
  }(&trace, &gate, inner));
  EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
  Step();
  // The inner routine's end and the outer one's continuation fall in the same frame.
  EXPECT_EQ(trace.back(), "after inner");
  // The predicate stays false for three frames, so the trace keeps its four entries.
  Step(3);
  EXPECT_EQ(trace.size(), 4u);
  gate = true;
  Step();
  EXPECT_EQ(trace.back(), "gate open");
  EXPECT_EQ(engine_->routines().Count(), 0u);
}

TEST_F(Routines, StopWithTheirOwnerOrItsDeactivationButNotWithDisabling) {
  GameObject* go = GameObject::Create("o");
  auto* o = go->AddComponent<Owner>();
  // A wait of 0.02 s lasts one frame, so steps rises by one per Step.
  o->StartCoroutine(o->Count(0.02));
  Step(3);
  EXPECT_EQ(o->steps, 3);

  o->SetEnabled(false);  // a disabled component keeps its routines
  Step();
  EXPECT_EQ(o->steps, 4);
  o->SetEnabled(true);

  // No frame runs between the two calls, yet the routine is gone; reactivation does not revive it.
  go->SetActive(false);  // deactivation stops them for good
  go->SetActive(true);
  Step(3);
  EXPECT_EQ(o->steps, 4);
  EXPECT_EQ(engine_->routines().Count(), 0u);

  // The handle stops this one routine while its owner stays active: one more step makes 5, and the
  // count then stays there.
  const RoutineHandle h = o->StartCoroutine(o->Count(0.02));
  Step();
  o->StopCoroutine(h);
  Step(2);
  EXPECT_EQ(o->steps, 5);

  o->StartCoroutine(o->Count(0.02));
  GameObject::Destroy(go);
  Step(2);
  EXPECT_EQ(engine_->routines().Count(), 0u);
}

TEST_F(Routines, ARoutineMayDestroyItsOwnObject) {
  GameObject* go = GameObject::Create("o");
  auto* o = go->AddComponent<Owner>();
  Ref<GameObject> ref(go);
  o->StartCoroutine([](GameObject* self) -> Routine {
    co_await NextFrame{};
    // The object dies while its own routine is running. The body carries on to the next co_await,
    // so it must not touch self again, and after that wait it must never resume.
    GameObject::DestroyImmediate(self);
    co_await NextFrame{};
    ADD_FAILURE() << "resumed after its owner was destroyed";
  }(go));
  Step(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine_->routines().Count(), 0u);
}

}  // namespace
}  // namespace engine
