#pragma once
// A fresh engine with a 1080 × 2340 screen (the UI's reference size, so canvas units are screen
// pixels) and helpers to build canvases and widgets and to drive the pointer.
// Screen coordinates are top-left based: the canvas centre is at (540, 1170).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class UIFixture : public EngineFixture {
 protected:
  UIFixture() {
    events_ = &engine::EventSystem::Get();
    ui_ = &engine::UISystem::Get();
    ui_->SetScreenSize({1080, 2340});
  }

  // A root canvas covering the screen, hit by pointers unless told otherwise.
  engine::GameObject* MakeCanvas(const std::string& name, int order, bool raycaster = true) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = order});
    o->AddComponent<engine::CanvasScaler>();
    if (raycaster) o->AddComponent<engine::GraphicRaycaster>();
    return o;
  }
  // A child placed by its centre, in canvas units from the parent's centre (y up).
  engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vec2 centre,
                               engine::Vec2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    engine::RectTransformData& r = o->transform().rect();
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return o;
  }
  engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 centre,
                                engine::Vec2 size) {
    engine::GameObject* o = MakeRect(name, parent, centre, size);
    o->AddComponent<engine::UIImage>();
    return o;
  }
  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vec2 centre,
                             engine::Vec2 size, int* clicks = nullptr) {
    engine::GameObject* o = MakeImage(name, parent, centre, size);
    auto* b = o->AddComponent<engine::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Screen point of a canvas-unit point measured from the screen's centre, y up.
  static engine::Vec2 At(engine::Vec2 canvas) { return {540 + canvas.x, 1170 - canvas.y}; }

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
    Step();
    Up(screen, id);
    Step();
  }
  // Press at `from`, move to `to` in `steps` frames, release there.
  void DragPath(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
    Down(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (float(i) / float(steps)));
      Step();
    }
    if (release) {
      Up(to);
      Step();
    }
  }

  engine::EventSystem* events_ = nullptr;
  engine::UISystem* ui_ = nullptr;
  bool pressed_ = false;
};

}  // namespace testing_support
