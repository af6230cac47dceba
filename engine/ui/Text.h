#pragma once
// A label in the UI font (which has the Chinese glyphs), laid out in the element's rectangle:
// font size in canvas units, alignment, wrapping and overflow, and rich text
// (<color=#rrggbb>, <size=n>, <b>; a tag left open runs to the end of the text).

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextDef {
  std::string text;
  float fontSize = 40;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  TextWrap wrap = TextWrap::Word;
  TextOverflow overflow = TextOverflow::Visible;
  float minSize = 10;   // Shrink: the smallest size tried, canvas units
  float lineSpacing = 1;
  bool bold = false;
};

class Text : public Graphic, public ILayoutElement {
 public:
  // Dark grey, the usual colour of a label on a light panel.
  static constexpr Color kDefaultColor = Color::FromHex(0x323232);

  explicit Text(TextDef def = {});

  const TextDef& def() const { return def_; }
  TextDef& def() { return def_; }
  const std::string& text() const { return def_.text; }
  void SetText(std::string text) { def_.text = std::move(text); }
  float fontSize() const { return def_.fontSize; }
  void SetFontSize(float size) { def_.fontSize = size; }
  TextAnchor alignment() const { return def_.alignment; }
  void SetAlignment(TextAnchor alignment) { def_.alignment = alignment; }

  // The style as the renderer takes it, at `scale` screen pixels per canvas unit.
  TextStyle StyleAt(float scale) const;
  // The room the text takes, canvas units (zero when no renderer can measure): its width on one
  // line per hard break, and its height when wrapped at the element's current width.
  float PreferredWidth();
  float PreferredHeight();

  LayoutSizes LayoutInput(int axis) override;
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnDraw(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect, Color color) override;

 private:
  TextDef def_;
};

}  // namespace engine
