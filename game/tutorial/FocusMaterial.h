#pragma once
// The tutorial's spotlight: a darkening over the whole element with a circular hole that shows
// what the player should look at ("ClickRoot/Focus" of the tutorial overlay). It is driven like
// a material, by two parameters:
//   "_Center"  the hole's centre in the element's local space (UI units from its pivot)
//   "_Silder"  the hole's radius in UI units; 1000 and more opens nearly the whole screen
// The darkening takes pointer hits over the element, so that presses beside the hole never
// reach what lies below. With an open hole (SetHoleOpen) presses inside it pass through: the
// player can press what the spotlight shows, a button or the level itself.
//
// Content ("type": "FocusMaterial"): "color" (the darkening, e.g. "#1e140fb3").

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace game {

class FocusMaterial : public engine::Graphic {
 public:
  static constexpr std::string_view kCenter = "_Center";
  static constexpr std::string_view kSilder = "_Silder";

  FocusMaterial() { SetColor({0.12f, 0.08f, 0.06f, 0.7f}); }

  // Sets "_Silder"; any other name is logged and ignored.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Sets "_Center" from the first two components; any other name is logged and ignored.
  void SetVector(std::string_view name, engine::Vec2 value);
  engine::Vec2 GetVector(std::string_view name) const;

  bool holeOpen() const { return holeOpen_; }
  void SetHoleOpen(bool open) { holeOpen_ = open; }
  // Whether a local point lies inside the hole.
  bool InHole(engine::Vec2 localPoint) const;

  bool HitTest(engine::Vec2 localPoint, const engine::Rect& rect) const override;
  std::unique_ptr<engine::Component> Clone() const override;

 protected:
  void OnDraw(engine::UIDrawContext& context, const engine::Affine2& localToWorld, const engine::Rect& rect,
              engine::Color color) override;

 private:
  engine::Vec2 center_{};
  float radius_ = 1000;
  bool holeOpen_ = false;
};

}  // namespace game
