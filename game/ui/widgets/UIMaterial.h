#pragma once
// The material of a UI graphic: a named effect with keywords that switch its parts on and off.
// It sits on the graphic's object as a second graphic and draws the effect over the first one,
// so it never takes pointer hits. Effects are drawn with geometry, not shaders:
//
//   "SHINE_ON"  a soft white band sweeping across the element once per cycle of the shader clock
//               "globalUnscaledTime" (a 0-to-1 saw of real time), so it keeps moving while the
//               game is paused for an advertisement.
//
// Content ("type": "UIMaterial"): "name" (the material's name, e.g. "Shine"), "keywords" (the
// keywords switched on at creation, e.g. ["SHINE_ON"]).

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace game {

class UIMaterial : public engine::Graphic {
 public:
  static constexpr std::string_view kShineKeyword = "SHINE_ON";
  // Width of the shine band as a share of the element's width, and its slant: the band's top
  // edge runs this share of the element's height ahead of its bottom edge.
  static constexpr float kShineWidth = 0.22f;
  static constexpr float kShineSlant = 0.45f;
  static constexpr engine::Color kShineColor{1, 1, 1, 0.4f};

  UIMaterial();

  const std::string& materialName() const { return name_; }
  // Makes this a fresh copy of the material `name`: every keyword off.
  void SetMaterial(std::string name);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  std::vector<std::string> enabledKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  // Where the shine band lies at `phase` (0..1 of the sweep) over a local rectangle: the band
  // clipped to the rectangle, a convex polygon in the element's local space, empty when the band
  // is outside it.
  static std::vector<engine::Vec2> ShineBand(const engine::Rect& rect, float phase);

  std::unique_ptr<engine::Component> Clone() const override;

 protected:
  void OnDraw(engine::UIDrawContext& context, const engine::Affine2& localToWorld, const engine::Rect& rect,
              engine::Color color) override;

 private:
  std::string name_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace game
