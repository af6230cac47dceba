#pragma once
// The UI's input helper, on a persistent object of the boot scene:
//  - every frame, when the primary pointer button went down and the event system's selected
//    object (the button just pressed) carries a ButtonHelper, logs the object's name and plays
//    that button's press feedback;
//  - HasFocusedObj() tells the level whether a finger on the screen is on the UI, so that a
//    press on a button does not also toss the pan, nor a finger key one under a dialog.
//
// Content ("type": "UITool"): no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"

namespace game {

class UITool : public engine::Component, public engine::ICloneable {
 public:
  // True when any pointer held down now (or lifted this frame) lies over a UI element that takes
  // pointer hits. The held mouse counts as such a pointer; a finger key (Space, a gamepad's
  // buttons) counts while a dialog (a popup panel) is shown.
  static bool HasFocusedObj();

  void Update() override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UITool>(); }
};

}  // namespace game
