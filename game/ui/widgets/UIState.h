#pragma once
// Reports whether the pointer is on this element: IsFocuse turns true when the pointer enters
// and false one frame after it leaves, so a press that lifts the finger off the element in the
// same frame still finds it focused.
//
// Content ("type": "UIState"): no fields. The element needs a graphic that takes pointer hits.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ICloneable.h"

namespace game {

class UIState : public engine::Component,
                public engine::ICloneable,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler {
 public:
  bool IsFocuse = false;

  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIState>(); }
};

}  // namespace game
