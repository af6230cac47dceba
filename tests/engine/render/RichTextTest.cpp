/*
 * Parses markup strings from a table and compares the complete span lists, so the text, its
 * formatting and the points where spans split or merge are checked together. A single check at the
 * end covers stripping the tags.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace engine {
namespace {

const Color kRed = Color::FromHex(0xff0000);
const Color kGreen = Color::FromHex(0x00ff00);

// An empty optional means that no tag sets the colour or size, which differs from a tag that sets
// the default value.
RichSpan Span(std::string text, std::optional<Color> color = {}, std::optional<float> size = {}, bool bold = false) {
  return {std::move(text), color, size, bold};
}

TEST(RichText, ParsesTagsAsTheLabelsUseThem) {
  struct Case {
    const char* name;
    const char* markup;
    std::vector<RichSpan> spans;
  };
  // Malformed or unknown tags stay in the text as written, but a closing tag with nothing to close
  // disappears. Colour and size are tracked apart: closing the size while green is open leaves b
  // green.
  const Case cases[] = {
      {"plain", "开始游戏", {Span("开始游戏")}},
      {"empty", "", {}},
      {"closed colour", "a<color=#ff0000>b</color>c", {Span("a"), Span("b", kRed), Span("c")}},
      {"colour left open runs to the end", "x<color=#ff0000>yz", {Span("x"), Span("yz", kRed)}},
      {"size left open runs to the end", "<size=48>大", {Span("大", {}, 48.0f)}},
      {"alpha", "<color=#00ff0080>g", {Span("g", Color{0, 1, 0, 128 / 255.0f})}},
      {"nested colour returns to the outer one",
       "<color=#ff0000>r<color=#00ff00>g</color>r</color>",
       {Span("r", kRed), Span("g", kGreen), Span("r", kRed)}},
      {"colour and size nest independently",
       "<size=20><color=#00ff00>a</size>b",
       {Span("a", kGreen, 20.0f), Span("b", kGreen)}},
      {"bold", "<b>粗</b>细", {Span("粗", {}, {}, true), Span("细")}},
      {"names and hex in any case, quoted values", "<COLOR=\"#FF0000\">a<Color=green>b",
       {Span("a", kRed), Span("b", kGreen)}},
      {"unknown tag is text", "<i>x</i>", {Span("<i>x</i>")}},
      {"bad colour is text", "<color=#12345>x", {Span("<color=#12345>x")}},
      {"bad size is text", "<size=abc>x<size=0>y", {Span("<size=abc>x<size=0>y")}},
      {"unclosed bracket is text", "1 < 2 <b>", {Span("1 < 2 ")}},
      {"closing tag with nothing open is dropped", "a</color>b", {Span("ab")}},
      {"same formatting merges across tags", "<b>a</b><b>b</b>", {Span("ab", {}, {}, true)}},
  };
  for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.markup), c.spans) << c.name;
  EXPECT_EQ(RichText::Strip("<color=#ff0000>3</color>/<size=20>5"), "3/5");
}

}  // namespace
}  // namespace engine
