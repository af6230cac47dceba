/*
 * Breaks text into lines of uniformly formatted runs and wraps, shortens, aligns or shrinks them
 * to a box. TextLayout::Build splits the markup into spans and runs one Builder per font size
 * tried, searching over whole sizes when shrinking. A Builder decodes its spans into a single list
 * of code points, records lines as index ranges into that list, and then turns the ranges into
 * runs. Positions are assigned last, because an ellipsis can change both line widths and the
 * number of lines.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/RichText.h"

namespace engine {
namespace {

// Half a pixel of slack so that text measured to exactly the box still fits after rounding.
constexpr float kFitSlack = 0.5f;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…"

// A rich span with its colour and size resolved. The text is a view into the RichSpan, which must
// outlive the Builder.
struct Span {
  std::string_view text;
  Color color;
  int size = 0;
  bool bold = false;
};

// Lines are ranges of these, so they can cross spans, while the byte offsets still cut exact
// pieces from the original text.
struct CodePoint {
  char32_t c = 0;
  uint32_t begin = 0, end = 0;  // bytes within its span's text
  int span = 0;
};

// Appends one entry per character, and U+FFFD for each byte that starts no complete sequence. The
// bytes E2 80 A6 build up as 0x2, 0x80 and 0x2026.
void DecodeUtf8(std::string_view s, int span, std::vector<CodePoint>& out) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int length = 1;
    char32_t c = 0xFFFD;
    if (b0 < 0x80) {
      c = b0;
    } else if ((b0 >> 5) == 0x6) {
      length = 2;
      c = b0 & 0x1F;
    } else if ((b0 >> 4) == 0xE) {
      length = 3;
      c = b0 & 0x0F;
    } else if ((b0 >> 3) == 0x1E) {
      length = 4;
      c = b0 & 0x07;
    } else {
      length = 0;  // stray continuation or invalid lead byte
    }
    // Checking the length first keeps a sequence cut off at the end from being read past the span.
    bool valid = length > 0 && i + length <= s.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b >> 6) != 0x2) valid = false;
      c = (c << 6) | (b & 0x3F);
    }
    // Only the first byte is consumed, so a good character right after a broken lead byte is still
    // decoded.
    if (!valid) {
      c = 0xFFFD;
      length = 1;
    }
    out.push_back({c, uint32_t(i), uint32_t(i + length), span});
    i += length;
  }
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||    // Hangul Jamo
         (c >= 0x2E80 && c <= 0x303F) ||    // radicals, ideographic description, CJK punctuation
         (c >= 0x3040 && c <= 0x33FF) ||    // kana, bopomofo, compatibility
         (c >= 0x3400 && c <= 0x4DBF) ||    // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
         (c >= 0xA000 && c <= 0xA4CF) ||    // Yi
         (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
         (c >= 0x1F300 && c <= 0x1FAFF) ||  // emoji stand alone like ideographs
         (c >= 0x20000 && c <= 0x3FFFF);    // extensions B and later
}

// Marks that must not start a line: closing punctuation, and what attaches to the previous
// character (combining marks, joiners, variation selectors, skin tones).
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?;:)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300B\u300D\u300F\u3011"
      U"\u3015\u3009\u201D\u2019\u2026\u2014\uFF5E\u00B7\u30FB\u30FC\uFF05";
  if (kClosing.find(c) != std::u32string_view::npos) return true;
  return (c >= 0x0300 && c <= 0x036F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF);
}

// Marks that must not end a line: opening punctuation and joiners.
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening =
      U"([{\uFF08\u300A\u300C\u300E\u3010\u3014\u3008\u201C\u2018";
  return kOpening.find(c) != std::u32string_view::npos || c == 0x200D;
}

bool CanBreakBetween(char32_t prev, char32_t next, TextWrap wrap) {
  // Refusing a break before a space puts it after the whole run of spaces, so these stay with the
  // preceding word.
  if (wrap == TextWrap::None || IsSpace(next)) return false;
  // Tested ahead of the wrap mode, so even Character wrapping keeps a closing mark with the
  // character it follows.
  if (NoBreakBefore(next) || NoBreakAfter(prev)) return false;
  if (wrap == TextWrap::Character) return true;
  return IsSpace(prev) || IsCjk(prev) || IsCjk(next);
}

// Drops continuation bytes from the back until the byte that starts the character is gone too.
void PopLastCodePoint(std::string& s) {
  while (!s.empty()) {
    const auto b = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((b >> 6) != 0x2) return;
  }
}

// Lays out the text at one font size. Run appends to ranges_, so each instance serves a single
// call; style and metrics are held by reference and must outlive it.
class Builder {
 public:
  Builder(const std::vector<RichSpan>& rich, const TextStyle& style, Vec2 box, int fontSize,
          FontMetrics& metrics)
      : style_(style), box_(box), fontSize_(fontSize), metrics_(metrics) {
    const float baseSize = std::max(1.0f, std::round(style.size));
    // Sizes set by tags shrink along with the base: with a base of 32 tried at 16, a run tagged 48
    // becomes 24.
    const float factor = fontSize / baseSize;
    const Color base = style.color.WithAlpha(1);
    spans_.reserve(rich.size());
    for (const auto& r : rich) {
      const float size = r.size ? *r.size : baseSize;
      spans_.push_back({r.text, r.color.value_or(base), std::max(1, int(std::lround(size * factor))),
                        r.bold || style.bold});
    }
    // One list for all spans lets the break rules look across tags, so a word that is half bold
    // does not gain a break in its middle.
    for (size_t i = 0; i < spans_.size(); ++i) DecodeUtf8(spans_[i].text, int(i), cps_);
  }

  TextLayoutResult Run() {
    // Zero switches off the width checks in FillParagraph.
    const float maxWidth = style_.wrap != TextWrap::None ? box_.x : 0;
    size_t paragraph = 0;
    // Runs one step past the end to close the last paragraph. "a\n" therefore gives two lines, the
    // second one empty.
    for (size_t i = 0; i <= cps_.size(); ++i) {
      if (i < cps_.size() && cps_[i].c != '\n') continue;
      FillParagraph(paragraph, i, maxWidth);
      paragraph = i + 1;
    }
    // For empty text the loop has recorded one blank line; it is removed so that the result has no
    // lines and no height.
    if (cps_.empty()) ranges_.clear();

    TextLayoutResult result;
    result.fontSize = fontSize_;
    for (const auto& [a, b] : ranges_) result.lines.push_back(MakeLine(a, b));
    if (style_.overflow == TextOverflow::Ellipsis) result.truncated = ApplyEllipsis(result.lines);
    Place(result);
    return result;
  }

 private:
  // Measures each stretch of one span in a single call instead of adding up characters, so spacing
  // the metrics apply between neighbours is included.
  float Measure(size_t a, size_t b) {
    float w = 0;
    while (a < b) {
      size_t e = a;
      while (e < b && cps_[e].span == cps_[a].span) ++e;
      const Span& s = spans_[cps_[a].span];
      w += metrics_.Width(s.text.substr(cps_[a].begin, cps_[e - 1].end - cps_[a].begin), s.size, s.bold);
      a = e;
    }
    return w;
  }

  size_t TrimTrailingSpaces(size_t a, size_t b) const {
    while (b > a && IsSpace(cps_[b - 1].c)) --b;
    return b;
  }

  void FillParagraph(size_t begin, size_t end, float maxWidth) {
    // Skip the carriage return of "\r\n" line ends.
    size_t last = end;
    while (last > begin && cps_[last - 1].c == '\r') --last;
    // A blank line is kept as an empty range, which MakeLine still gives a height.
    if (begin == last) {
      ranges_.push_back({begin, begin});
      return;
    }
    // Greedy filling: at the top of the loop, lineWidth is the width of what stands between
    // lineStart and g, trailing spaces included.
    size_t lineStart = begin;
    float lineWidth = 0;
    size_t g = begin;
    while (g < last) {
      // A group runs to the next break opportunity; spaces at its end hang past the wrap width.
      size_t e = g + 1;
      while (e < last && !CanBreakBetween(cps_[e - 1].c, cps_[e].c, style_.wrap)) ++e;
      size_t contentEnd = TrimTrailingSpaces(g, e);
      if (contentEnd == g) contentEnd = e;  // a run of leading spaces is content
      const float content = Measure(g, contentEnd);
      const float trailing = contentEnd < e ? Measure(contentEnd, e) : 0;

      // With a width of 100, "hello " at 50 + 5 and "world" at 50 make 105, so the line closes
      // before "world" and its trailing space is trimmed. The lineStart < g test avoids closing a
      // line that has nothing on it yet.
      if (maxWidth > 0 && lineStart < g && lineWidth + content > maxWidth + kFitSlack) {
        ranges_.push_back({lineStart, TrimTrailingSpaces(lineStart, g)});
        lineStart = g;
        lineWidth = 0;
      }
      // Comes after the check above, which may just have moved lineStart to g: an overlong word
      // first gets a fresh line and is split only if it is too wide even there.
      if (maxWidth > 0 && lineStart == g && content > maxWidth + kFitSlack) {
        // A word wider than the line is broken between its characters.
        for (size_t c = g; c < contentEnd; ++c) {
          const float w = Measure(c, c + 1);
          // Requiring c > lineStart puts at least one character on each line, however narrow the
          // box. A mark that must not start a line stays and may overhang.
          if (c > lineStart && lineWidth + w > maxWidth + kFitSlack && !NoBreakBefore(cps_[c].c)) {
            ranges_.push_back({lineStart, c});
            lineStart = c;
            lineWidth = 0;
          }
          lineWidth += w;
        }
        lineWidth += trailing;
      } else {
        lineWidth += content + trailing;
      }
      // The tail of a split word stays open as the current line, so the next group can still join
      // it.
      g = e;
    }
    ranges_.push_back({lineStart, TrimTrailingSpaces(lineStart, last)});
  }

  TextLine MakeLine(size_t a, size_t b) {
    TextLine line;
    if (a == b) {
      const int size = EmptyLineSize(a);
      line.ascent = metrics_.Ascent(size, style_.bold);
      line.height = metrics_.LineHeight(size, style_.bold) * style_.lineSpacing;
      return line;
    }
    while (a < b) {
      size_t e = a;
      while (e < b && cps_[e].span == cps_[a].span) ++e;
      const Span& s = spans_[cps_[a].span];
      TextRun run;
      run.text.assign(s.text.substr(cps_[a].begin, cps_[e - 1].end - cps_[a].begin));
      run.color = s.color;
      run.size = s.size;
      run.bold = s.bold;
      line.runs.push_back(std::move(run));
      a = e;
    }
    Measure(line);
    return line;
  }

  // An empty line takes the size in effect where it stands.
  int EmptyLineSize(size_t at) const {
    // For a blank line this is normally the line break that ends it; after a final line break
    // there is no such character, and the last one's span decides.
    if (at < cps_.size()) return spans_[cps_[at].span].size;
    if (!cps_.empty()) return spans_[cps_.back().span].size;
    return fontSize_;
  }

  void Measure(TextLine& line) {
    float x = 0, ascent = 0, height = 0;
    for (auto& run : line.runs) {
      run.x = x;
      run.width = metrics_.Width(run.text, run.size, run.bold);
      x += run.width;
      ascent = std::max(ascent, metrics_.Ascent(run.size, run.bold));
      height = std::max(height, metrics_.LineHeight(run.size, run.bold));
    }
    // The tallest run sets ascent and height for the whole line; lineSpacing stretches the height
    // but not the ascent.
    line.width = x;
    line.ascent = ascent;
    line.height = height * style_.lineSpacing;
  }

  bool ApplyEllipsis(std::vector<TextLine>& lines) {
    bool truncated = false;
    // Height goes first, so lines about to be dropped are not shortened for nothing. Lines of 40
    // in a box of 100 keep two, since a third would reach 120.
    if (box_.y > 0) {
      size_t keep = 0;
      float y = 0;
      while (keep < lines.size() && y + lines[keep].height <= box_.y + kFitSlack) y += lines[keep++].height;
      // One line survives even in a box lower than the line itself.
      keep = std::max<size_t>(keep, 1);
      if (keep < lines.size()) {
        lines.resize(keep);
        // The last kept line gets its "…" even when it was short enough, to show that text
        // follows. Without a width limit nothing is cut to make room.
        Truncate(lines.back(), box_.x > 0 ? box_.x : std::numeric_limits<float>::max());
        truncated = true;
      }
    }
    if (box_.x > 0) {
      for (auto& line : lines) {
        if (line.width <= box_.x + kFitSlack) continue;
        Truncate(line, box_.x);
        truncated = true;
      }
    }
    return truncated;
  }

  // Shortens the line until it and a closing "…" fit in maxWidth.
  void Truncate(TextLine& line, float maxWidth) {
    // A blank line has no runs, so one in the base style is added to carry the ellipsis.
    if (line.runs.empty()) {
      TextRun run;
      run.color = style_.color.WithAlpha(1);
      run.size = fontSize_;
      run.bold = style_.bold;
      line.runs.push_back(run);
    }
    // A pass that does not end the loop removes a run or a character, so it terminates. If not
    // even "…" fits, it is accepted once a single empty run remains.
    for (;;) {
      auto& last = line.runs.back();
      while (!last.text.empty() && IsSpace(char32_t(last.text.back()))) last.text.pop_back();
      if (last.text.empty() && line.runs.size() > 1) {
        line.runs.pop_back();
        continue;
      }
      // Measured together with the last run, whose size and weight the ellipsis takes. Once that
      // run is used up, it is dropped and the ellipsis moves to the one before.
      float width = metrics_.Width(std::string(last.text).append(kEllipsis), last.size, last.bold);
      for (size_t i = 0; i + 1 < line.runs.size(); ++i) width += line.runs[i].width;
      if (width <= maxWidth + kFitSlack || (last.text.empty() && line.runs.size() == 1)) break;
      if (last.text.empty()) {
        line.runs.pop_back();
        continue;
      }
      PopLastCodePoint(last.text);
      last.width = metrics_.Width(last.text, last.size, last.bold);
    }
    line.runs.back().text.append(kEllipsis);
    // The appended text and dropped runs make the stored widths, ascent and height stale.
    Measure(line);
  }

  void Place(TextLayoutResult& result) const {
    float width = 0, y = 0;
    for (auto& line : result.lines) {
      line.y = y;
      y += line.height;
      width = std::max(width, line.width);
    }
    const float align = style_.hAlign == HAlign::Left ? 0 : style_.hAlign == HAlign::Center ? 0.5f : 1.0f;
    // Lines align within the widest line, not within the box: centred lines of 100 and 60 get x =
    // 0 and 20.
    for (auto& line : result.lines) line.x = (width - line.width) * align;
    result.size = {width, y};
  }

  const TextStyle& style_;
  Vec2 box_;
  int fontSize_;
  FontMetrics& metrics_;
  std::vector<Span> spans_;
  std::vector<CodePoint> cps_;
  std::vector<std::pair<size_t, size_t>> ranges_;
};

// A box side of zero or less counts as unbounded.
bool Fits(const TextLayoutResult& r, Vec2 box) {
  return (box.x <= 0 || r.size.x <= box.x + kFitSlack) && (box.y <= 0 || r.size.y <= box.y + kFitSlack);
}

}  // namespace

std::vector<std::string> TextLayoutResult::LineTexts() const {
  std::vector<std::string> texts;
  for (const auto& line : lines) {
    std::string s;
    for (const auto& run : line.runs) s += run.text;
    texts.push_back(std::move(s));
  }
  return texts;
}

TextLayoutResult TextLayout::Build(std::string_view text, const TextStyle& style, Vec2 box, FontMetrics& metrics) {
  // Plain text becomes one span without colour or size, so tags stay visible and the base style
  // applies.
  const std::vector<RichSpan> spans = style.rich ? RichText::Parse(text) : std::vector<RichSpan>{{std::string(text)}};
  const int baseSize = std::max(1, int(std::lround(style.size)));
  auto build = [&](int size) { return Builder(spans, style, box, size, metrics).Run(); };

  TextLayoutResult result = build(baseSize);
  if (style.overflow != TextOverflow::Shrink || Fits(result, box)) return result;

  // The largest whole size that fits; sizes below minSize are not tried.
  int lo = std::clamp(int(std::ceil(style.minSize)), 1, baseSize), hi = baseSize - 1;
  std::optional<TextLayoutResult> best;
  // Binary search that relies on smaller sizes fitting whenever a larger one does. For base 32 and
  // minSize 8 it covers 8..31 and tries 19 first; if that fits, it goes on with 25.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    TextLayoutResult trial = build(mid);
    if (Fits(trial, box)) {
      best = std::move(trial);
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (best) return std::move(*best);
  // Nothing fitted, or minSize left no smaller size to try: lay out at the smallest allowed size,
  // capped at the base size, and report the overflow.
  result = build(std::clamp(int(std::ceil(style.minSize)), 1, baseSize));
  result.truncated = true;
  return result;
}

}  // namespace engine
