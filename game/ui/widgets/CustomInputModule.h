#pragma once
// Tells whether a pointer is on a UI element right now, and which: the element under the mouse
// (hovering or pressed), else under the first finger on the screen that is on one. The event
// system does the pointer work; this component only reports what it found.
//
// Content ("type": "CustomInputModule"): no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ICloneable.h"

namespace game {

class CustomInputModule : public engine::Component, public engine::ICloneable {
 public:
  bool HasFocusedObj() const { return FocusedObj() != nullptr; }
  // The object under the pointer (the hit graphic's object); null when none is.
  engine::GameObject* FocusedObj() const;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<CustomInputModule>(); }
};

}  // namespace game
