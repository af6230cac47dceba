#include "game/ui/widgets/UIMaterial.h"

#include <cmath>

#include "engine/core/ShaderGlobals.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawContext.h"

namespace game {
namespace {

using engine::Vec2;

// Keeps the part of a convex polygon on the inner side of one axis-aligned edge: axis 0 = x,
// 1 = y; keepAbove = keep coordinates >= limit, else <= limit.
std::vector<Vec2> ClipAxis(const std::vector<Vec2>& in, int axis, float limit, bool keepAbove) {
  std::vector<Vec2> out;
  if (in.empty()) return out;
  auto coord = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
  auto inside = [&](Vec2 p) { return keepAbove ? coord(p) >= limit : coord(p) <= limit; };
  for (size_t i = 0; i < in.size(); ++i) {
    const Vec2 a = in[i];
    const Vec2 b = in[(i + 1) % in.size()];
    const bool ina = inside(a), inb = inside(b);
    if (ina) out.push_back(a);
    if (ina != inb) {
      const float t = (limit - coord(a)) / (coord(b) - coord(a));
      out.push_back(a + (b - a) * t);
    }
  }
  return out;
}

}  // namespace

UIMaterial::UIMaterial() { SetRaycastTarget(false); }

void UIMaterial::SetMaterial(std::string name) {
  name_ = std::move(name);
  keywords_.clear();
}

void UIMaterial::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }

void UIMaterial::DisableKeyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool UIMaterial::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

std::vector<Vec2> UIMaterial::ShineBand(const engine::Rect& rect, float phase) {
  if (rect.width <= 0 || rect.height <= 0) return {};
  const float band = kShineWidth * rect.width;
  const float slant = kShineSlant * rect.height;
  // Phase 0: the band's leading corner touches the left edge from outside; phase 1: its trailing
  // corner has just left the right edge.
  const float left = rect.x - band - slant + engine::Clamp01(phase) * (rect.width + band + slant);
  const float bottom = rect.y, top = rect.y + rect.height;
  std::vector<Vec2> poly = {{left, bottom}, {left + band, bottom}, {left + band + slant, top}, {left + slant, top}};
  poly = ClipAxis(poly, 0, rect.x, true);
  poly = ClipAxis(poly, 0, rect.x + rect.width, false);
  poly = ClipAxis(poly, 1, bottom, true);
  poly = ClipAxis(poly, 1, top, false);
  // A band that only touches the element (at the ends of the sweep) draws nothing.
  float twiceArea = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return std::abs(twiceArea) > 1e-3f ? poly : std::vector<Vec2>{};
}

std::unique_ptr<engine::Component> UIMaterial::Clone() const {
  auto copy = std::make_unique<UIMaterial>();
  copy->CopyGraphicFrom(*this);
  copy->name_ = name_;
  copy->keywords_ = keywords_;
  return copy;
}

void UIMaterial::OnDraw(engine::UIDrawContext& context, const engine::Affine2& localToWorld, const engine::Rect& rect,
                        engine::Color color) {
  if (!IsKeywordEnabled(kShineKeyword)) return;
  std::vector<Vec2> band = ShineBand(rect, engine::ShaderGlobals::GetFloat("globalUnscaledTime"));
  if (band.empty()) return;
  for (Vec2& p : band) {
    const Vec2 world = localToWorld.Apply(p);
    p = {world.x, context.screenHeight - world.y};
  }
  const engine::Color c = kShineColor * color;
  if (c.a <= 0) return;
  context.renderer.FillPolygon(band, c);
}

}  // namespace game
