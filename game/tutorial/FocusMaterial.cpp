#include "game/tutorial/FocusMaterial.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectLayout.h"

namespace game {

void FocusMaterial::SetFloat(std::string_view name, float value) {
  if (name != kSilder) {
    engine::Log::Warning("FocusMaterial: no float parameter \"" + std::string(name) + "\"");
    return;
  }
  radius_ = value > 0 ? value : 0;
}

float FocusMaterial::GetFloat(std::string_view name) const { return name == kSilder ? radius_ : 0; }

void FocusMaterial::SetVector(std::string_view name, engine::Vec2 value) {
  if (name != kCenter) {
    engine::Log::Warning("FocusMaterial: no vector parameter \"" + std::string(name) + "\"");
    return;
  }
  center_ = value;
}

engine::Vec2 FocusMaterial::GetVector(std::string_view name) const { return name == kCenter ? center_ : engine::Vec2{}; }

bool FocusMaterial::InHole(engine::Vec2 localPoint) const {
  const engine::Vec2 d = localPoint - center_;
  return d.x * d.x + d.y * d.y < radius_ * radius_;
}

bool FocusMaterial::HitTest(engine::Vec2 localPoint, const engine::Rect& rect) const {
  if (!rect.Contains(localPoint)) return false;
  return !(holeOpen_ && InHole(localPoint));
}

std::unique_ptr<engine::Component> FocusMaterial::Clone() const {
  auto copy = std::make_unique<FocusMaterial>();
  copy->CopyGraphicFrom(*this);
  copy->center_ = center_;
  copy->radius_ = radius_;
  copy->holeOpen_ = holeOpen_;
  return copy;
}

void FocusMaterial::OnDraw(engine::UIDrawContext& context, const engine::Affine2& localToWorld, const engine::Rect& rect,
                           engine::Color color) {
  if (color.a <= 0) return;
  // The overlay is never rotated: its corners and the hole map to the screen by one scale.
  const engine::Vec2 low = engine::RectLayout::WorldToScreen(localToWorld.Apply({rect.x, rect.y}), context.screenHeight);
  const engine::Vec2 high = engine::RectLayout::WorldToScreen(
      localToWorld.Apply({rect.x + rect.width, rect.y + rect.height}), context.screenHeight);
  // Whole pixels: the darkening is drawn in bands around the hole, and bands that meet between
  // pixels leave a light seam across the screen.
  const float x0 = std::round(std::fmin(low.x, high.x)), y0 = std::round(std::fmin(low.y, high.y));
  const engine::Rect area{x0, y0, std::round(std::fmax(low.x, high.x)) - x0, std::round(std::fmax(low.y, high.y)) - y0};
  const engine::Vec2 hole = engine::RectLayout::WorldToScreen(localToWorld.Apply(center_), context.screenHeight);
  const float scale = std::hypot(localToWorld.a, localToWorld.b);
  context.renderer.FillRectWithHole(area, {std::round(hole.x), std::round(hole.y)}, std::round(radius_ * scale), color);
}

}  // namespace game
