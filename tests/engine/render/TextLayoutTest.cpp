#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// A monospaced stand-in for the UI font: CJK characters are one em wide, everything else half an
// em; the ascent is 0.8 em and lines are 1.25 em apart.
class FakeMetrics final : public FontMetrics {
 public:
  float Width(std::string_view utf8, int size, bool) override {
    float w = 0;
    for (size_t i = 0; i < utf8.size();) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      // The lead byte gives the length of the UTF-8 sequence, and the mask below keeps its payload
      // bits: for three bytes 0x7F >> 3 is 0x0F. The bytes E5 BC 80 thus become 0x5F00, a
      // full-width character. The inner loop also stops at the end of the text, so a cut-off
      // sequence is not read past it.
      const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
      char32_t c = len == 1 ? b : b & (0x7F >> len);
      for (int k = 1; k < len && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
      w += c >= 0x2E80 ? size : size / 2.0f;
      i += len;
    }
    return w;
  }
  float Ascent(int size, bool) override { return size * 0.8f; }
  float LineHeight(int size, bool) override { return size * 1.25f; }
};

TextStyle Style(TextWrap wrap = TextWrap::Word) {
  TextStyle s;
  s.size = 20;  // ASCII 10 px, CJK 20 px, lines 25 px
  s.wrap = wrap;
  return s;
}

TEST(TextLayout, BreaksLinesWhereReadersExpect) {
  struct Case {
    const char* name;
    const char* text;
    TextWrap wrap;
    float width;
    std::vector<std::string> lines;
  };
  // The punctuation cases move characters that would have fitted. At width 80 the fourth character
  // fits but the comma after it does not, so both go down. At width 60 the opening quote would fit
  // at 50, yet it joins the next line, which is then exactly 10 + 20 + 20 + 10 = 60 wide.
  const Case cases[] = {
      {"CJK wraps between any two characters", "开始游戏开始", TextWrap::Word, 50, {"开始", "游戏", "开始"}},
      {"words wrap at spaces", "hello world foo", TextWrap::Word, 60, {"hello", "world", "foo"}},
      {"a space hangs past the edge", "ab cd", TextWrap::Word, 30, {"ab", "cd"}},
      {"a word longer than the line is cut", "abcdefghij", TextWrap::Word, 40, {"abcd", "efgh", "ij"}},
      {"latin next to CJK may break", "Play开始", TextWrap::Word, 60, {"Play开", "始"}},
      {"closing punctuation never starts a line", "开始游戏，好", TextWrap::Word, 80, {"开始游", "戏，好"}},
      {"opening punctuation never ends a line", "开始“游戏”", TextWrap::Word, 60, {"开始", "“游戏”"}},
      {"character wrap cuts words", "hello world", TextWrap::Character, 40, {"hell", "o wo", "rld"}},
      {"no wrapping", "hello world", TextWrap::None, 30, {"hello world"}},
      {"hard breaks, blank lines kept", "a\n\nb\r\nc", TextWrap::Word, 0, {"a", "", "b", "c"}},
      {"tags do not count", "<color=#ff0000>开始</color>游戏", TextWrap::Word, 40, {"开始", "游戏"}},
      {"a word across tags stays whole", "ab<b>cd</b> ef", TextWrap::Word, 50, {"abcd", "ef"}},
      {"empty", "", TextWrap::Word, 100, {}},
  };
  FakeMetrics metrics;
  for (const auto& c : cases) {
    const auto layout = TextLayout::Build(c.text, Style(c.wrap), {c.width, 0}, metrics);
    EXPECT_EQ(layout.LineTexts(), c.lines) << c.name;
  }
}

TEST(TextLayout, PlacesLinesByAlignmentAndTallestRun) {
  FakeMetrics metrics;
  TextStyle style = Style();
  style.hAlign = HAlign::Center;
  // An empty box sets no limit, so lines align within the widest one: 40 against 20 leaves an
  // offset of 10 when centred and 20 when right-aligned.
  auto layout = TextLayout::Build("aaaa\nbb", style, {}, metrics);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.size, (Vec2{40, 50}));
  EXPECT_FLOAT_EQ(layout.lines[1].x, 10);
  EXPECT_FLOAT_EQ(layout.lines[1].y, 25);

  style.hAlign = HAlign::Right;
  EXPECT_FLOAT_EQ(TextLayout::Build("aaaa\nbb", style, {}, metrics).lines[1].x, 20);

  // A larger run raises its line; runs keep their own size and colour.
  style.hAlign = HAlign::Left;
  // The size 40 run sets the height to 40 * 1.25 = 50 and the ascent to 40 * 0.8 = 32 for the
  // whole line. It starts at 10, after the one small letter.
  layout = TextLayout::Build("a<size=40><color=#ff0000>b", style, {}, metrics);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_FLOAT_EQ(layout.lines[0].height, 50);
  EXPECT_FLOAT_EQ(layout.lines[0].ascent, 32);
  ASSERT_EQ(layout.lines[0].runs.size(), 2u);
  EXPECT_EQ(layout.lines[0].runs[1].size, 40);
  EXPECT_FLOAT_EQ(layout.lines[0].runs[1].x, 10);
  EXPECT_EQ(layout.lines[0].runs[1].color, Color::FromHex(0xff0000));
  EXPECT_EQ(layout.lines[0].runs[0].color, Color::White());
}

TEST(TextLayout, EllipsisAndShrinkKeepToTheBox) {
  FakeMetrics metrics;
  TextStyle style = Style();
  style.overflow = TextOverflow::Ellipsis;
  // Two lines of 25 fill the height, so the second must end in the ellipsis: 30 + 10 is within 50.
  auto layout = TextLayout::Build("one two three four", style, {50, 50}, metrics);
  EXPECT_EQ(layout.LineTexts(), (std::vector<std::string>{"one", "two…"}));
  EXPECT_TRUE(layout.truncated);

  style.wrap = TextWrap::None;
  // Four letters and the ellipsis take exactly 50. Five letters alone also take 50 and are left
  // whole.
  layout = TextLayout::Build("abcdefgh", style, {50, 0}, metrics);
  EXPECT_EQ(layout.LineTexts(), (std::vector<std::string>{"abcd…"}));
  EXPECT_FALSE(TextLayout::Build("abcde", style, {50, 0}, metrics).truncated);

  style.overflow = TextOverflow::Shrink;
  style.minSize = 8;
  // Ten letters of half the font size fit 50 at size 10.
  layout = TextLayout::Build("abcdefghij", style, {50, 0}, metrics);
  EXPECT_EQ(layout.fontSize, 10);
  EXPECT_FALSE(layout.truncated);
  // Tagged sizes shrink in proportion.
  layout = TextLayout::Build("ab<size=40>c", style, {30, 0}, metrics);
  EXPECT_EQ(layout.fontSize, 15);
  EXPECT_EQ(layout.lines[0].runs[1].size, 30);

  style.minSize = 12;
  // At the minimum of 12 the text is still 60 wide, so shrinking stops there and the result counts
  // as truncated.
  layout = TextLayout::Build("abcdefghij", style, {50, 0}, metrics);
  EXPECT_EQ(layout.fontSize, 12);
  EXPECT_TRUE(layout.truncated);

  // Wrapped text shrinks until its lines fit the height.
  style.wrap = TextWrap::Word;
  style.minSize = 4;
  // At size 11 only seven characters fit a line, and two lines of 13.75 exceed 25. At size 10 all
  // eight fit in one line of 80.
  layout = TextLayout::Build("开始游戏开始游戏", style, {80, 25}, metrics);
  EXPECT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.fontSize, 10);
}

}  // namespace
}  // namespace engine
