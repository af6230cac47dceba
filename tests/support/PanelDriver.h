#pragma once
// Driving screens in test fixtures as a player would: a button found by its path under a panel
// and pressed as a click presses it, the back key, and what a panel shows. A fixture derives
// from PanelDriver<Itself> and provides Step() (one frame), as with PointerDriver.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace testing_support {

template <class Fixture>
class PanelDriver {
 public:
  // The button at `path` under `panel`; fails the test when there is none.
  static engine::Button* ButtonAt(const engine::Component& panel, const std::string& path) {
    engine::GameObject* o = panel.gameObject().Find(path);
    EXPECT_NE(o, nullptr) << path;
    engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
    EXPECT_NE(b, nullptr) << path;
    return b;
  }
  // Presses the button at `path` as a click does (only when it is usable), then ends the frame.
  void Press(const engine::Component& panel, const std::string& path) {
    if (engine::Button* b = ButtonAt(panel, path)) b->Press();
    StepFrame();
  }
  // Escape (a phone's back key) pressed and released, a frame each.
  void PressEscape() {
    engine::InputEvent e;
    e.type = engine::InputEventType::KeyDown;
    e.key = engine::Key::Escape;
    engine::Input::Current().Inject(e);
    StepFrame();
    e.type = engine::InputEventType::KeyUp;
    engine::Input::Current().Inject(e);
    StepFrame();
  }
  // The text shown at `path` under `panel`, or a marker naming the path when there is none.
  static std::string TextAt(const engine::Component& panel, const std::string& path) {
    engine::GameObject* o = panel.gameObject().Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool ActiveAt(const engine::Component& panel, const std::string& path) {
    engine::GameObject* o = panel.gameObject().Find(path);
    return o && o->activeInHierarchy();
  }

 private:
  void StepFrame() { static_cast<Fixture*>(this)->Step(); }
};

}  // namespace testing_support
