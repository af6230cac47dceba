#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

HAlign Horizontal(TextAnchor a) {
  switch (static_cast<int>(a) % 3) {
    case 0: return HAlign::Left;
    case 1: return HAlign::Center;
    default: return HAlign::Right;
  }
}

VAlign Vertical(TextAnchor a) {
  switch (static_cast<int>(a) / 3) {
    case 0: return VAlign::Top;
    case 1: return VAlign::Middle;
    default: return VAlign::Bottom;
  }
}

}  // namespace

Text::Text(TextDef def) : def_(std::move(def)) { SetColor(kDefaultColor); }

TextStyle Text::StyleAt(float scale) const {
  TextStyle s;
  s.size = def_.fontSize * scale;
  s.color = color();
  s.hAlign = Horizontal(def_.alignment);
  s.vAlign = Vertical(def_.alignment);
  s.wrap = def_.wrap;
  s.overflow = def_.overflow;
  s.minSize = def_.minSize * scale;
  s.lineSpacing = def_.lineSpacing;
  s.bold = def_.bold;
  s.rich = def_.richText;
  return s;
}

float Text::PreferredWidth() {
  TextStyle unwrapped = StyleAt(1);
  unwrapped.wrap = TextWrap::None;
  unwrapped.overflow = TextOverflow::Visible;
  return UISystem::Get().MeasureText(def_.text, unwrapped, {0, 0}).size.x;
}

float Text::PreferredHeight() {
  UISystem& ui = UISystem::Get();
  TextStyle wrapped = StyleAt(1);
  wrapped.overflow = TextOverflow::Visible;
  const float boxWidth = def_.wrap == TextWrap::None ? 0 : std::max(0.0f, ui.LocalRect(transform()).width);
  return ui.MeasureText(def_.text, wrapped, {boxWidth, 0}).size.y;
}

LayoutSizes Text::LayoutInput(int axis) {
  return {.min = 0, .preferred = axis == 0 ? PreferredWidth() : PreferredHeight(), .flexible = -1};
}

std::unique_ptr<Component> Text::Clone() const {
  auto copy = std::make_unique<Text>(def_);
  copy->CopyGraphicFrom(*this);
  return copy;
}

void Text::OnDraw(UIDrawContext& ctx, const Affine2& world, const Rect& rect, Color /*color*/) {
  if (def_.text.empty() || rect.width <= 0 || ctx.canvasScale <= 0) return;
  const ScreenFrame frame = RectLayout::Frame(world, ctx.screenHeight);
  // Rasterised at the canvas scale; scale animations of the element stretch the finished label
  // instead of rendering it again at every size.
  const float s = ctx.canvasScale;
  const float w = rect.width * s, h = rect.height * s;
  const Vec2 pivot{-rect.x / rect.width, rect.height != 0 ? (rect.y + rect.height) / rect.height : 0.5f};
  TextDraw d;
  d.text = def_.text;
  d.rect = {frame.origin.x - pivot.x * w, frame.origin.y - pivot.y * h, w, h};
  d.style = StyleAt(s);
  // Rich-text colours replace the label's colour run by run; the tint and the groups' alpha
  // apply to every run.
  d.tint = tint();
  d.tint.a *= ctx.alpha;
  d.rotation = frame.rotation;
  d.scale = {frame.scale.x / s, frame.scale.y / s};
  // Within ±1 % the label is drawn unscaled, so that it lands on whole pixels and stays crisp.
  if (std::abs(d.scale.x - 1) < 0.01f && std::abs(d.scale.y - 1) < 0.01f) d.scale = {1, 1};
  d.pivot = pivot;
  ctx.renderer.DrawText(d);
}

}  // namespace engine
