#pragma once
// A selectable that raises onClick when clicked (a pointer pressed and released on it without
// dragging away) or submitted with Enter, while it is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  explicit Button(SelectableDef def = {}) : Selectable(std::move(def)) {}

  UIEvent<> onClick;

  // Raises onClick if the button is usable.
  void Press();

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;

  std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine
