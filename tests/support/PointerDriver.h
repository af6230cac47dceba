#pragma once
// Pointer input for UI test fixtures: presses, moves and releases injected as the platform
// would deliver them, on the reference screen (1080 × 2340). A fixture derives from
// PointerDriver<Itself> and provides Step() (one frame).

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"

namespace testing_support {

template <class Fixture>
class PointerDriver {
 public:
  // Screen point of a canvas-unit point measured from the screen's centre, y up.
  static engine::Vec2 At(engine::Vec2 canvas) { return {540 + canvas.x, 1170 - canvas.y}; }

  // Pointer 0 is the mouse; any other id is a finger.
  void Send(engine::InputEventType type, engine::Vec2 screen, int id = 0) {
    engine::InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.isTouch = id != 0;
    e.position = screen;
    e.pressed = type == engine::InputEventType::PointerMove && pressed_;
    engine::Input::Current().Inject(e);
  }
  void Down(engine::Vec2 screen, int id = 0) {
    pressed_ = true;
    Send(engine::InputEventType::PointerDown, screen, id);
  }
  void MoveTo(engine::Vec2 screen, int id = 0) { Send(engine::InputEventType::PointerMove, screen, id); }
  void Up(engine::Vec2 screen, int id = 0) {
    pressed_ = false;
    Send(engine::InputEventType::PointerUp, screen, id);
  }
  // A press and release at one point, delivered over two frames.
  void Tap(engine::Vec2 screen, int id = 0) {
    Down(screen, id);
    StepFrame();
    Up(screen, id);
    StepFrame();
  }
  // Press at `from`, move to `to` in `steps` frames, release there.
  void DragPath(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
    Down(from);
    StepFrame();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (float(i) / float(steps)));
      StepFrame();
    }
    if (release) {
      Up(to);
      StepFrame();
    }
  }

 private:
  void StepFrame() { static_cast<Fixture*>(this)->Step(); }

  bool pressed_ = false;
};

}  // namespace testing_support
