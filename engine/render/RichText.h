#pragma once
// The rich-text markup of UI labels. Recognised tags (names in any case, values optionally in
// quotes):
//   <color=#rrggbb> <color=#rrggbbaa> <color=red> ... </color>
//   <size=n> ... </size>        n in pixels
//   <b> ... </b>
// Tags nest; a tag left open runs to the end of the text; a closing tag with nothing to close is
// dropped; anything else between angle brackets is shown as it stands.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichSpan {
  std::string text;
  std::optional<Color> color;  // absent: the label's colour
  std::optional<float> size;   // absent: the label's size; pixels
  bool bold = false;

  bool operator==(const RichSpan&) const = default;
};

class RichText {
 public:
  // Runs of equal formatting, in order; neighbours always differ in formatting.
  static std::vector<RichSpan> Parse(std::string_view text);
  // The text as shown, tags removed.
  static std::string Strip(std::string_view text);
  // "#rrggbb", "#rrggbbaa" or one of the named colours; null otherwise.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
