#pragma once
// The base of everything the UI draws (images, texts): a colour, whether pointers can hit it,
// and a second colour, the tint, that transitions fade without touching the colour itself (a
// button's pressed look, a toggle's checkmark). The colour drawn is color × tint × the alpha of
// the canvas groups above. A graphic is hit over its whole rectangle, whatever its alpha.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

class Graphic : public Component, public ICloneable {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  Color tint() const { return tint_; }
  // Sets the tint at once, ending any fade.
  void SetTint(Color tint);
  // Fades the tint to `target` over `duration` seconds (0: at once), in real time when
  // ignoreTimeScale. useAlpha / useRGB pick the channels that change.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool isFading() const { return fade_.active; }
  // Advances a running fade; false once it has ended. The UISystem calls it every frame.
  bool AdvanceFade(float scaledDelta, float unscaledDelta);

  // Draws the graphic over `rect` (its own rectangle, local space) placed by `localToWorld`.
  void Draw(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect);
  // Whether drawing the graphic now would hide everything drawn before it on the surface (an
  // opaque full-screen background): the UI then skips what lies under it.
  bool CoversSurface(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect);
  // Whether a point of the local space hits the graphic.
  virtual bool HitTest(Vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

 protected:
  // `color` is final: colour, tint and group alpha multiplied.
  virtual void OnDraw(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect, Color color) = 0;
  // Whether OnDraw with the same arguments would cover the whole surface opaquely; false when unsure.
  virtual bool OnCoversSurface(UIDrawContext&, const Affine2&, const Rect&, Color) { return false; }
  void CopyGraphicFrom(const Graphic& other);

 private:
  // color × tint × the groups' alpha.
  Color DrawnColor(const UIDrawContext& context) const;

  struct Fade {
    Color from, to;
    float elapsed = 0, duration = 0;
    bool realTime = true;
    bool active = false;
  };
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Color tint_ = Color::White();
  Fade fade_;
};

}  // namespace engine
