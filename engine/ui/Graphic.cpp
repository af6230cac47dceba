#include "engine/ui/Graphic.h"

#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::SetTint(Color tint) {
  tint_ = tint;
  fade_.active = false;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  // Starting from the current tint lets a new fade take over a running one without a jump;
  // channels not picked stay as they are now.
  Color to = tint_;
  if (useRGB) {
    to.r = target.r;
    to.g = target.g;
    to.b = target.b;
  }
  if (useAlpha) to.a = target.a;
  if (duration <= 0) {
    SetTint(to);
    return;
  }
  fade_ = {.from = tint_, .to = to, .elapsed = 0, .duration = duration, .realTime = ignoreTimeScale, .active = true};
  UISystem::Get().TrackFade(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

bool Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
  if (!fade_.active) return false;
  fade_.elapsed += fade_.realTime ? unscaledDelta : scaledDelta;
  // 0.05 s into a 0.2 s fade gives 0.25; overshoot is held at 1.
  const float t = fade_.elapsed >= fade_.duration ? 1.0f : fade_.elapsed / fade_.duration;
  tint_ = Lerp(fade_.from, fade_.to, t);
  if (t >= 1) fade_.active = false;
  return fade_.active;
}

Color Graphic::DrawnColor(const UIDrawContext& context) const {
  Color c = color_ * tint_;
  c.a *= context.alpha;
  return c;
}

void Graphic::Draw(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect) {
  const Color c = DrawnColor(context);
  if (c.a <= 0) return;
  OnDraw(context, localToWorld, rect, c);
}

bool Graphic::CoversSurface(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect) {
  const Color c = DrawnColor(context);
  return c.a >= 1 && OnCoversSurface(context, localToWorld, rect, c);
}

void Graphic::CopyGraphicFrom(const Graphic& other) {
  color_ = other.color_;
  raycastTarget_ = other.raycastTarget_;
  tint_ = other.tint_;
}

}  // namespace engine
