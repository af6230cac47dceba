#pragma once
// The game's models (as ModelFixture builds them) under a 1080 × 2340 screen, the widget types
// registered, and helpers to build canvases and buttons and to drive the pointer. Screen
// coordinates are top-left based: the canvas centre is at (540, 1170).

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameSupport.h"
#include "game/ui/widgets/WidgetRegistry.h"
#include "tests/game/model/ModelFixture.h"
#include "tests/support/PointerDriver.h"

namespace game::widget_testing {

class WidgetFixture : public model_testing::ModelFixture, public testing_support::PointerDriver<WidgetFixture> {
  friend class testing_support::PointerDriver<WidgetFixture>;  // steps frames

 protected:
  WidgetFixture() {
    engine::EventSystem::Get();
    engine::UISystem::Get().SetScreenSize({1080, 2340});
    engine::RegisterUIComponents(engine_->registry());
    RegisterWidgetComponents(engine_->registry());
  }

  // Runs the following frames at `fps`.
  void SetFrameRate(double fps) { driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, fps, clock_); }
  void RunFor(double seconds) { driver_->RunFor(seconds); }

  // A root canvas covering the screen, hit by pointers.
  engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = order});
    o->AddComponent<engine::CanvasScaler>();
    o->AddComponent<engine::GraphicRaycaster>();
    return o;
  }
  // A child placed by its centre, in canvas units from the parent's centre (y up).
  engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vec2 centre = {},
                               engine::Vec2 size = {100, 100}) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    engine::RectTransformData& r = o->transform().rect();
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return o;
  }
  engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 centre = {},
                                engine::Vec2 size = {100, 100}) {
    engine::GameObject* o = MakeRect(name, parent, centre, size);
    o->AddComponent<engine::UIImage>();
    return o;
  }
  engine::Text* MakeText(const std::string& name, engine::GameObject* parent) {
    return MakeRect(name, parent)->AddComponent<engine::Text>();
  }

};

}  // namespace game::widget_testing
