#pragma once
// Line breaking and placement of a label, independent of the font backend: rich-text runs are
// split at break opportunities (spaces, and between any two CJK characters with the usual rules
// for punctuation), filled greedily into lines of the wrap width, aligned, and cut or shrunk to
// the box when the overflow mode asks for it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Measures text set in the UI font. Sizes are whole pixels.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Advance width of `utf8` in pixels.
  virtual float Width(std::string_view utf8, int size, bool bold) = 0;
  // Pixels from the top of a line to its baseline.
  virtual float Ascent(int size, bool bold) = 0;
  // Pixels from one baseline to the next.
  virtual float LineHeight(int size, bool bold) = 0;
};

struct TextRun {
  std::string text;
  Color color;       // resolved; alpha from the markup, 1 for the label's own colour
  int size = 0;      // pixels
  bool bold = false;
  float x = 0;       // from the start of the line
  float width = 0;

  bool operator==(const TextRun&) const = default;
};

struct TextLine {
  std::vector<TextRun> runs;
  float x = 0;       // from the left of the block (alignment applied)
  float y = 0;       // top, from the top of the block
  float width = 0;
  float height = 0;  // line height times line spacing
  float ascent = 0;  // top of the line to the shared baseline
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  Vec2 size;           // the block
  int fontSize = 0;    // after shrinking
  bool truncated = false;

  // The shown text of each line (for tests and tools).
  std::vector<std::string> LineTexts() const;
};

class TextLayout {
 public:
  // box.x: the wrap width, and with TextWrap::None the width that Ellipsis and Shrink keep to;
  // box.y: the height that Ellipsis and Shrink keep to. 0 on either axis means unbounded.
  static TextLayoutResult Build(std::string_view text, const TextStyle& style, Vec2 box, FontMetrics& metrics);
};

}  // namespace engine
