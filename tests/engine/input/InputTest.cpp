#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Fields not set here keep their InputEvent defaults. The tests below read such an event without
// the touch flag as mouse button 0.
InputEvent Pointer(InputEventType type, int id, Vec2 position, bool touch = false) {
  InputEvent e;
  e.type = type;
  e.pointerId = id;
  e.isTouch = touch;
  e.position = position;
  return e;
}

// The code field stays at its default, so a Key::Character event needs it filled in by the caller,
// as the focus test does for 'r'.
InputEvent KeyEvent(InputEventType type, Key key, bool repeat = false) {
  InputEvent e;
  e.type = type;
  e.key = key;
  e.repeat = repeat;
  return e;
}

InputEvent Simple(InputEventType type) {
  InputEvent e;
  e.type = type;
  return e;
}

TEST(Input, MouseEdgesAreExactEvenWhenPressAndReleaseShareAFrame) {
  Input in;
  // Both edges fall into one frame, so down and up are true together while held is false: held
  // tells how the frame ended, the edges tell what happened in it. The position is that of the
  // last event, hence x is 12 and not 10.
  const std::vector<InputEvent> tap = {Pointer(InputEventType::PointerDown, 0, {10, 20}),
                                       Pointer(InputEventType::PointerUp, 0, {12, 20})};
  in.NewFrame(tap);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), (Vec2{12, 20}));
  // The finished press still shows as an ended touch this frame, and is gone the next.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetTouch(0).isMouse);
  in.NewFrame({});
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetMouseButton(1));
}

TEST(Input, TouchesTrackPhasesAndDriveTheMouseUntilLifted) {
  Input in;
  // Also replayed at the end of the test, which works as a fresh landing because pointer 1 has
  // been lifted by then.
  const std::vector<InputEvent> land = {Pointer(InputEventType::PointerDown, 1, {100, 100}, true)};
  in.NewFrame(land);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonDown(0));  // simulated mouse
  EXPECT_EQ(in.mousePosition(), (Vec2{100, 100}));

  const std::vector<InputEvent> move = {Pointer(InputEventType::PointerMove, 1, {130, 90}, true)};
  in.NewFrame(move);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the position of the frame before: 130 - 100 = 30 and 90 - 100 = -10.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{30, -10}));
  EXPECT_EQ(in.mousePosition(), (Vec2{130, 90}));
  // A finger that reports nothing is still down, so the touch stays listed, with its delta back at
  // zero.
  in.NewFrame({});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{}));

  // A cancelled touch arrives as a PointerUp with the flag set. Its phase differs from a normal
  // lift, but the simulated mouse button must still be released or it would stay held.
  InputEvent cancel = Pointer(InputEventType::PointerUp, 1, {130, 90}, true);
  cancel.cancelled = true;
  const std::vector<InputEvent> lift = {cancel};
  in.NewFrame(lift);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(in.GetMouseButtonUp(0));

  // This cuts touches off from the mouse button alone; the primary press still counts them.
  in.SetSimulateMouseWithTouches(false);
  in.NewFrame(land);
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetPrimaryPressDown());
}

TEST(Input, PrimaryPressCombinesMouseTouchesAndFingerKeys) {
  struct Step {
    std::vector<InputEvent> events;
    bool down, held, up;
  };
  const InputEvent mouseDown = Pointer(InputEventType::PointerDown, 0, {5, 5});
  const InputEvent mouseUp = Pointer(InputEventType::PointerUp, 0, {5, 5});
  const InputEvent touchDown = Pointer(InputEventType::PointerDown, 1, {50, 50}, true);
  const InputEvent touchUp = Pointer(InputEventType::PointerUp, 1, {50, 50}, true);
  const InputEvent spaceDown = KeyEvent(InputEventType::KeyDown, Key::Space);
  const InputEvent spaceRepeat = KeyEvent(InputEventType::KeyDown, Key::Space, true);
  const InputEvent spaceUp = KeyEvent(InputEventType::KeyUp, Key::Space);
  const InputEvent padDown = KeyEvent(InputEventType::KeyDown, Key::GamepadPress);
  const InputEvent padUp = KeyEvent(InputEventType::KeyUp, Key::GamepadPress);
  const InputEvent enterDown = KeyEvent(InputEventType::KeyDown, Key::Enter);
  const InputEvent enterUp = KeyEvent(InputEventType::KeyUp, Key::Enter);
  const Step steps[] = {
      {{spaceDown}, true, true, false},        // a finger key alone is a press
      {{spaceRepeat}, false, true, false},     // key repeat starts nothing
      {{mouseDown}, false, true, false},       // a second source joins the press
      {{spaceUp}, false, true, false},         // still held by the mouse
      {{mouseUp, touchDown}, true, true, true},  // ends and a new one starts in one frame
      {{touchUp}, false, false, true},
      {{enterDown}, false, false, false},      // other keys are not the finger
      {{enterUp, padDown}, true, true, false}, // the second finger key
      {{padUp}, false, false, true},
      {{}, false, false, false},
  };
  Input in;
  in.SetFingerKeys({Key::Space, Key::GamepadPress});
  int i = 0;
  for (const Step& s : steps) {
    in.NewFrame(s.events);
    EXPECT_EQ(in.GetPrimaryPressDown(), s.down) << "step " << i;
    EXPECT_EQ(in.GetPrimaryPress(), s.held) << "step " << i;
    EXPECT_EQ(in.GetPrimaryPressUp(), s.up) << "step " << i;
    ++i;
  }
  EXPECT_EQ(in.primaryPressPosition(), (Vec2{50, 50}));

  // The engine names no finger key of its own.
  Input plain;
  plain.NewFrame(std::vector<InputEvent>{spaceDown});
  EXPECT_FALSE(plain.GetPrimaryPress());
}

TEST(Input, KeysHaveEdgesAndFocusLossReleasesThem) {
  Input in;
  InputEvent r = KeyEvent(InputEventType::KeyDown, Key::Character);
  r.code = 'r';
  const std::vector<InputEvent> press = {KeyEvent(InputEventType::KeyDown, Key::Escape), r};
  in.NewFrame(press);
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKeyDown(Key::Character, 'r'));
  // Character keys are told apart by their code, so holding 'r' must not answer for 'q'.
  EXPECT_FALSE(in.GetKey(Key::Character, 'q'));
  EXPECT_TRUE(in.anyKeyDown());
  in.NewFrame({});
  EXPECT_TRUE(in.GetKey(Key::Escape));
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));

  // No KeyUp events are in this list. Input has to produce the releases itself, since a key let go
  // while another window has the focus may not be reported and would stay held.
  const std::vector<InputEvent> away = {Simple(InputEventType::FocusLost)};
  in.NewFrame(away);
  EXPECT_FALSE(in.hasFocus());
  EXPECT_TRUE(in.GetKeyUp(Key::Escape));
  EXPECT_TRUE(in.GetKeyUp(Key::Character, 'r'));
  EXPECT_FALSE(in.GetKey(Key::Escape));
  // A release the window never saw pressed changes nothing.
  const std::vector<InputEvent> stray = {KeyEvent(InputEventType::KeyUp, Key::Enter),
                                         Pointer(InputEventType::PointerUp, 3, {1, 1}, true)};
  in.NewFrame(stray);
  EXPECT_FALSE(in.GetKeyUp(Key::Enter));
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetPrimaryPressUp());
}

class InputSystemTest : public testing_support::EngineFixture {};

TEST_F(InputSystemTest, InjectedEventsArriveNextFrameWithCanvasPositionsAndFocusReachesTheEngine) {
  Input& in = Input::Current();
  EXPECT_EQ(&in, &InputSystem::Get().input());
  // With a density of 2, the window position (30, 40) becomes (60, 80) on the canvas.
  in.SetPixelDensity(2);
  in.Inject(Pointer(InputEventType::PointerDown, 0, {30, 40}));
  EXPECT_FALSE(in.GetMouseButton(0));
  Step();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.mouseCanvasPosition(), (Vec2{60, 80}));
  // The helper left canvasPosition unset, so the value checked below was filled in on the way
  // through the frame.
  ASSERT_EQ(in.frameEvents().size(), 1u);
  EXPECT_EQ(in.frameEvents()[0].canvasPosition, (Vec2{60, 80}));

  in.Inject(Simple(InputEventType::QuitRequested));
  Step();
  EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(InputSystemTest, ThePlatformsEventsFeedInputAndItsDrawableSizesTheUi) {
  std::unique_ptr<Platform> platform = Platform::Create({.mode = RunMode::Offscreen, .width = 120, .height = 260});
  ASSERT_NE(platform, nullptr);
  // The input system gets a plain pointer, while the test keeps ownership.
  InputSystem::Get().SetPlatform(platform.get());
  UISystem& ui = UISystem::Get();
  platform->InjectEvent(Pointer(InputEventType::PointerDown, 0, {12, 34}));
  Step();
  EXPECT_TRUE(Input::Current().GetMouseButtonDown(0));
  EXPECT_EQ(Input::Current().mouseCanvasPosition(), (Vec2{12, 34}) * platform->PixelDensity());
  EXPECT_EQ(ui.screenSize(), platform->DrawableSize()) << "the event system's pass";
  // The platform is destroyed at the end of this test body, before the fixture's engine, so the
  // pointer must be cleared first.
  InputSystem::Get().SetPlatform(nullptr);
}

}  // namespace
}  // namespace engine
