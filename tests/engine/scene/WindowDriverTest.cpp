/*
 * Steps a frame pacer and a window driver through simulated time and checks when frames start, how
 * long they last and what they tell the game. The pacer is tested alone from a table. The driver
 * tests share a fixture that builds an engine on a manual clock, then make a driver over that
 * engine in offscreen or headless mode. Each driver is a local of its test, so it goes before the
 * engine it was given a reference to.
 */
#include <gtest/gtest.h>

#include "engine/app/FramePacer.h"
#include "engine/app/WindowDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderSystem.h"

namespace engine {
namespace {

// WaitTime gives the time left until the next deadline, and StartFrame records the real start and
// returns the time since the last one. Deadlines advance by whole periods and not from the real
// start: the frame that starts late at 0.0203 still leaves the next deadline at 0.04, so small
// oversleeps do not add up. After the stall at 0.5 the next deadline is 0.52, so missed frames are
// not caught up in a burst.
TEST(FramePacerTest, FramesStartOnePeriodApartAndAStallStartsAfresh) {
  // 50 frames per second: deadlines every 0.02 s.
  struct Step {
    double askAt;   // WaitTime is asked here...
    double wait;    // ...and answers this
    double startAt; // the frame then starts here
    double delta;   // and covers this much time
    int fps = 50;
  };
  const Step steps[] = {
      {0.000, 0, 0.000, 0},             // the first frame starts at once
      {0.012, 0.008, 0.0203, 0.0203},   // early: wait; the sleep overshoots a little
      {0.041, 0, 0.041, 0.0207},        // the deadline stayed on the grid at 0.04
      {0.0595, 0.0005, 0.0601, 0.0191}, // and at 0.06
      {0.500, 0, 0.500, 0.4399},        // a stall: counting restarts from here
      {0.505, 0.015, 0.520, 0.020},
      {0.530, 0, 0.530, 0.010, 0},      // no cap: never wait
  };
  // One pacer goes through the whole table, so each row depends on the rows above it and they
  // cannot be reordered.
  FramePacer pacer;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.startAt);
    EXPECT_NEAR(pacer.WaitTime(s.askAt, s.fps), s.wait, 1e-9);
    EXPECT_NEAR(pacer.StartFrame(s.startAt, s.fps), s.delta, 1e-9);
  }
}

// Counts the application notifications it gets.
class Listener : public Component {
 public:
  int quits = 0;
  // Kept in order of arrival, so a test can tell losing focus and regaining it from the reverse.
  std::vector<bool> focus;
  void OnApplicationQuit() override { ++quits; }
  void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
};

// Owns the engine and watches it through two plain pointers. The engine takes the clock over, so
// clock_ is valid only while engine_ lives.
class WindowDriverTest : public ::testing::Test {
 protected:
  WindowDriverTest() {
    auto clock = std::make_unique<ManualClock>();
    // The raw pointer has to be taken before the unique_ptr is moved into the engine definition;
    // afterwards clock would be null.
    clock_ = clock.get();
    engine_ = std::make_unique<Engine>(EngineDef{.clock = std::move(clock), .seed = 1, .contentDir = PANFLIP_TEST_DATA_DIR});
    listener_ = GameObject::Create("App")->AddComponent<Listener>();
  }
  // A positive fixedFps gives each frame exactly 1/fixedFps seconds, for example 0.02 at 50; 0
  // makes frames cover the time that passed on the clock. The driver gets the same clock as the
  // engine, so both read one time.
  std::unique_ptr<WindowDriver> Make(RunMode mode, int fixedFps) {
    return WindowDriver::Create(*engine_, {.platform = {.mode = mode, .width = 40, .height = 80},
                                           .fixedFps = fixedFps,
                                           .clock = clock_});
  }
  static InputEvent Event(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
  }

  ManualClock* clock_ = nullptr;
  std::unique_ptr<Engine> engine_;
  Listener* listener_ = nullptr;
};

// Five frames at 50 per second make 5 × 0.02 = 0.1 s, both in the engine's time and on the clock.
TEST_F(WindowDriverTest, FixedRateFramesCoverExactlyTheirShareOfTimeAndAreDrawn) {
  auto driver = Make(RunMode::Offscreen, 50);
  ASSERT_NE(driver, nullptr);
  GameObject::Create("Main Camera")
      ->AddComponent<Camera>(CameraDef{.backgroundColor = Color::FromHex(0x00ff00)});
  // The clock is compared by difference, so its reading before the first step does not matter.
  const double startClock = clock_->RealSeconds();
  driver->Step(5);
  EXPECT_EQ(engine_->time().frameCount, 5u);
  EXPECT_NEAR(engine_->time().unscaledTime, 0.1, 1e-12);
  EXPECT_NEAR(clock_->RealSeconds() - startClock, 0.1, 1e-12);
  EXPECT_EQ(driver->renderSystem().screenSize(), (Vec2{40, 80}));
  EXPECT_EQ(driver->renderSystem().lastFrame().cameras, 1);
  const Image frame = driver->renderSystem().RenderFrameToImage();
  // The middle of the 40 × 80 picture. Nothing but the camera is in the scene, so its background
  // colour shows there.
  EXPECT_EQ(frame.At(20, 40), (Rgba8{0, 255, 0, 255}));
}

// Run returns the number of frames it played. The events wait until its first frame, which is
// still counted, hence 1 and not 0. The focus changes queued ahead of the quit request are
// delivered too, in order.
TEST_F(WindowDriverTest, ClosingTheWindowEndsTheRunWithOneQuitNotice) {
  auto driver = Make(RunMode::Offscreen, 60);
  ASSERT_NE(driver, nullptr);
  driver->Step(2);
  driver->platform().InjectEvent(Event(InputEventType::FocusLost));
  driver->platform().InjectEvent(Event(InputEventType::FocusGained));
  driver->platform().InjectEvent(Event(InputEventType::QuitRequested));
  EXPECT_EQ(driver->Run(), 1);
  EXPECT_EQ(listener_->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(listener_->quits, 1);
  // Asking again after the run has already given the notice must not reach the components a second
  // time.
  driver->NotifyQuit();
  EXPECT_EQ(listener_->quits, 1);
}

TEST_F(WindowDriverTest, RunsStopAtALimitOrAConditionWithoutQuitting) {
  auto driver = Make(RunMode::Offscreen, 60);
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->Run(7), 7);
  // A limit of 0 means no limit, so only the condition ends this run. The count stands at 7 from
  // the run before, and three more frames bring it to 10.
  EXPECT_EQ(driver->Run(0, [&] { return engine_->time().frameCount >= 10; }), 3);
  EXPECT_EQ(listener_->quits, 0);

  // The game asking to quit ends the run too, as does Stop from inside a frame.
  engine_->RequestQuit();
  // The request was made before the run, so no frame is played, yet the quit notice still goes
  // out.
  EXPECT_EQ(driver->Run(), 0);
  EXPECT_EQ(listener_->quits, 1);
}

// With fixedFps 0 the target frame rate sets the pace. Three steps are taken because a first frame
// may cover no time at all, as the pacer's does. The clock and the engine's unscaled time must
// then agree.
TEST_F(WindowDriverTest, RealTimeFramesCoverTheTimeThatPassed) {
  auto driver = Make(RunMode::Offscreen, 0);
  ASSERT_NE(driver, nullptr);
  engine_->SetTargetFrameRate(500);
  driver->Step(3);
  EXPECT_GT(engine_->time().unscaledDeltaTime, 0);
  EXPECT_NEAR(clock_->RealSeconds(), engine_->time().unscaledTime, 1e-9);
}

// Three frames at 30 per second make 0.1 s. Without drawing, the screen size still reaches the
// render system and the camera, so layout code works as usual, but no camera is rendered and a
// screenshot reports failure.
TEST_F(WindowDriverTest, HeadlessRunsMeasureButDrawNothing) {
  auto driver = Make(RunMode::Headless, 30);
  ASSERT_NE(driver, nullptr);
  EXPECT_FALSE(driver->renderer().CanDraw());
  EXPECT_EQ(driver->renderSystem().screenSize(), (Vec2{40, 80}));
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  driver->Step(3);
  EXPECT_NEAR(engine_->time().unscaledTime, 0.1, 1e-9);
  EXPECT_EQ(driver->renderSystem().lastFrame().cameras, 0);
  EXPECT_FALSE(driver->Screenshot("/tmp/never_written.png"));
  EXPECT_EQ(Camera::main()->pixelSize(), (Vec2{40, 80}));
}

TEST_F(WindowDriverTest, TheDriverTakesItsRendererAndPlatformAlongWhenItGoes) {
  auto driver = Make(RunMode::Offscreen, 60);
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(RenderSystem::Get().renderer(), &driver->renderer());
  EXPECT_EQ(InputSystem::Get().platform(), &driver->platform());
  // The render and input systems hold plain pointers to parts of the driver, and these must be
  // cleared here or they would dangle.
  driver.reset();
  EXPECT_EQ(RenderSystem::Get().renderer(), nullptr);
  EXPECT_EQ(InputSystem::Get().platform(), nullptr);
  // The engine runs on without them.
  engine_->Frame(0.02);
}

}  // namespace
}  // namespace engine
