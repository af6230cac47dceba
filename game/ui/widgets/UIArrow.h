#pragma once
// An arrow at the edge of the screen pointing at something of the game world that is off
// screen: each frame the target is projected with the main camera; while it is on screen the
// arrow ("Root") hides, otherwise the arrow sits where the line from the screen's centre to the
// target leaves the screen, turned to point outwards, towards the target.
//
// The arrow's art points up (+y): the arrow object is turned so that its +y runs from the UI
// root's panel container (the centre of the screen) through the arrow. Its "Root/Icon" image can
// show what the target is.
//
// Content ("type": "UIArrow"): no fields. Children "Root" and "Root/Icon" (an Image).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/UIImage.h"

namespace game {

class UIArrow : public engine::Component, public engine::ICloneable {
 public:
  engine::Ref<engine::GameObject> Target;
  // Where the target was last seen, screen pixels with the origin at the lower left, y up.
  engine::Vec2 TargetScreenPos;
  engine::Transform* Tra = nullptr;
  engine::Ref<engine::GameObject> Root;
  engine::Ref<engine::UIImage> Icon;
  // [min, max] around the screen's centre, pixels; set at creation from the screen's size.
  engine::Vec2 XRange;
  engine::Vec2 YRange;
  // [min, max] of the arrow's local height.
  engine::Vec2 UIRange;

  // Follows `target` and shows `image` (a sprite path) in the icon.
  void SetTarget(engine::GameObject* target, const std::string& image);
  void SetTarget(engine::GameObject* target);

  // Where the line from the centre of a w × h screen to `point` (pixels, origin lower left, y
  // up) leaves the screen. A point at the centre itself counts as just right of it.
  static engine::Vec2 EdgePoint(engine::Vec2 point, float w, float h);

  void Awake() override;
  void Update() override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIArrow>(); }

 private:
  float w_ = 0, h_ = 0;
};

}  // namespace game
