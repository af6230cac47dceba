#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Shared by Recorder and PhysicsProbe so that component hooks, engine hooks and routines land in
// one sequence; the test clears it before each stretch it compares.
std::vector<std::string> g_trace;

// Records every hook, and the points where its routines resume.
class Recorder : public Component {
 public:
  void Awake() override { g_trace.push_back("Awake"); }
  void OnEnable() override { g_trace.push_back("OnEnable"); }
  // Each routine runs to its first co_await and waits there, so starting one adds nothing to the
  // trace.
  void Start() override {
    g_trace.push_back("Start");
    StartCoroutine(Frames());
    StartCoroutine(Fixed());
    StartCoroutine(End());
  }
  void FixedUpdate() override { g_trace.push_back("FixedUpdate"); }
  void Update() override { g_trace.push_back("Update"); }
  void LateUpdate() override { g_trace.push_back("LateUpdate"); }
  void OnDisable() override { g_trace.push_back("OnDisable"); }
  void OnDestroy() override { g_trace.push_back("OnDestroy"); }

  // The loop has no exit; the routine ends when its owner's destruction stops it.
  Routine Frames() {
    for (;;) {
      co_await NextFrame{};
      g_trace.push_back("routine:frame");
    }
  }
  Routine Fixed() {
    for (;;) {
      co_await NextFixedStep{};
      g_trace.push_back("routine:fixed");
    }
  }
  Routine End() {
    for (;;) {
      co_await EndOfFrame{};
      g_trace.push_back("routine:end");
    }
  }
};

// Marks the engine's own phases in the trace. It belongs to no object, so its entries go on after
// the Recorder is destroyed.
class PhysicsProbe : public FrameHooks {
 public:
  void FixedStep(float) override { g_trace.push_back("physics"); }
  void Tweens(float, float) override { g_trace.push_back("tweens"); }
  void Render() override { g_trace.push_back("render"); }
};

using FrameLoop = testing_support::EngineFixture;

TEST_F(FrameLoop, HooksRunInTheDocumentedOrder) {
  g_trace.clear();
  PhysicsProbe probe;
  // The probe lives on this test's stack, so it has to be removed again before the test returns.
  engine_->AddHooks(&probe);
  GameObject* go = GameObject::Create("probe");
  go->AddComponent<Recorder>();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Awake", "OnEnable"}));

  // Start was held back to the first frame. The NextFrame routine begun there has nothing to show
  // until the second frame, where it resumes between Update and LateUpdate.
  g_trace.clear();
  Step();  // 0.02 s: exactly one fixed step
  // The fixed-step routine was started in Start, before this frame's step, so it resumes after it.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Start", "FixedUpdate", "physics", "routine:fixed", "Update",
                                               "LateUpdate", "tweens", "render", "routine:end"}));
  g_trace.clear();
  Step();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"FixedUpdate", "physics", "routine:fixed", "Update",
                                               "routine:frame", "LateUpdate", "tweens", "render",
                                               "routine:end"}));
  g_trace.clear();
  GameObject::Destroy(go);
  Step();
  // An object waiting for destruction gets no more hooks and its routines stop; it goes at the
  // first destruction point.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"physics", "OnDisable", "OnDestroy", "tweens", "render"}));
  engine_->RemoveHooks(&probe);
}

TEST_F(FrameLoop, TimeScaleZeroStopsGameTimeButNotRealTime) {
  struct Waits : Component {
    int fixed = 0;
    bool scaledDone = false, realDone = false;
    void FixedUpdate() override { ++fixed; }
    void Start() override {
      // The object is passed as a parameter because parameters are copied into the coroutine
      // frame. A capture would live in the lambda temporary, which is gone by the time the routine
      // resumes.
      StartCoroutine([](Waits* self) -> Routine {
        co_await WaitSeconds{0.5};
        self->scaledDone = true;
      }(this));
      StartCoroutine([](Waits* self) -> Routine {
        co_await WaitRealSeconds{0.5};
        self->realDone = true;
      }(this));
    }
  };
  auto* w = GameObject::Create("w")->AddComponent<Waits>();
  // One normal frame runs Start, so both waits are already under way when time stops; it also
  // accounts for the single fixed step expected below.
  Step();
  Time::SetTimeScale(0);
  const double gameTime = Time::time();
  Step(50);  // one real second
  EXPECT_EQ(w->fixed, 1);
  EXPECT_FALSE(w->scaledDone);
  EXPECT_TRUE(w->realDone);
  EXPECT_EQ(Time::time(), gameTime);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);

  Time::SetTimeScale(1);
  Step(24);
  EXPECT_FALSE(w->scaledDone);  // 0.48 s of the 0.5 s have passed
  // Two more frames bring the scaled wait to 0.52 s, so the check does not hang on rounding at
  // exactly 0.5.
  Step(2);
  EXPECT_TRUE(w->scaledDone);
}

TEST_F(FrameLoop, FixedStepsCatchUpButNeverMoreThanAThirdOfASecond) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override {
      ++fixed;
      // During a fixed step deltaTime reads as the step length, whatever the length of the frame.
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  engine_->Frame(0.1);
  EXPECT_EQ(c->fixed, 5);
  // Half a step is carried over: the first 0.01 s runs nothing, and the second completes a step.
  engine_->Frame(0.01);
  EXPECT_EQ(c->fixed, 5);
  engine_->Frame(0.01);
  EXPECT_EQ(c->fixed, 6);
  c->fixed = 0;
  // A third of a second holds 16 whole steps of 0.02 s, leaving about 0.013 s.
  engine_->Frame(5.0);  // a long stall: game time advances by 1/3 s only
  EXPECT_EQ(c->fixed, 16);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
  Time::SetTimeScale(2);
  c->fixed = 0;
  // Doubled, 0.1 s becomes 0.2 s of game time; with the 0.013 s carried over that still makes 10
  // steps.
  engine_->Frame(0.1);
  EXPECT_EQ(c->fixed, 10);
}

TEST_F(FrameLoop, ASceneLoadStartsThePhysicsStepsAfresh) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* go = GameObject::Create("c");
  // The object must survive the load, or the counter read afterwards would be gone.
  GameObject::DontDestroyOnLoad(go);
  auto* c = go->AddComponent<Counter>();
  engine_->Frame(0.035);  // one step, 0.015 s of game time left over
  EXPECT_EQ(c->fixed, 1);
  engine_->scenes().LoadSceneNow("First");
  c->fixed = 0;
  // The discarded 0.015 s plus this 0.01 s would make 0.025 s, enough for a step.
  engine_->Frame(0.01);  // with the leftover this would have been a step
  EXPECT_EQ(c->fixed, 0);
  engine_->Frame(0.01);
  EXPECT_EQ(c->fixed, 1) << "the first step comes 0.02 s after the load";
}

TEST_F(FrameLoop, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhenEnabled) {
  struct Starter : Component {
    int starts = 0, updates = 0;
    void Start() override { ++starts; }
    void Update() override {
      EXPECT_EQ(starts, 1);
      ++updates;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Starter>();
  // Disabled before its first frame, so Start stays pending through the three frames that follow.
  s->SetEnabled(false);
  Step(3);
  EXPECT_EQ(s->starts, 0);
  s->SetEnabled(true);
  Step(2);
  // Switching off and on must not run Start again; the updates add up to 2 + 1.
  s->SetEnabled(false);
  s->SetEnabled(true);
  Step();
  EXPECT_EQ(s->starts, 1);
  EXPECT_EQ(s->updates, 3);
}

// Subsystems go newest first, each still found while it goes: a teardown that reaches its own
// subsystem or an older one finds it, and nothing is made anew in its place.
struct Older {
  explicit Older(Engine&) {}
  ~Older() { g_trace.push_back("older"); }
};
struct Newer {
  explicit Newer(Engine& engine) : engine(engine) { engine.Subsystem<Older>(); }
  ~Newer() {
    g_trace.push_back(std::string("newer finds itself: ") + (engine.FindSubsystem<Newer>() == this ? "yes" : "no") +
                      ", the older one: " + (engine.FindSubsystem<Older>() ? "yes" : "no"));
    engine.Subsystem<Newer>();
  }
  Engine& engine;
};

TEST(EngineSubsystems, GoNewestFirstEachStillFoundWhileItGoes) {
  g_trace.clear();
  {
    Engine engine;
    engine.Subsystem<Newer>();
  }
  EXPECT_EQ(g_trace, (std::vector<std::string>{"newer finds itself: yes, the older one: yes", "older"}));
}

}  // namespace
}  // namespace engine
