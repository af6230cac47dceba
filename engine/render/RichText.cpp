/*
 * Scans markup once from left to right and cuts it into runs of equally formatted text. Parse
 * finds each candidate tag and lets ApplyTag change a copy of the state; the text before the tag
 * is then appended under the old state, and only after that does the copy take over. Strip goes
 * through Parse too, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

// Authored sizes above this are typos; the tag is then shown as text.
constexpr float kMaxTagSize = 1000;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts to unsigned char matter: tolower has undefined behaviour for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  // The length check keeps a single quote mark from serving as both the opening and the closing
  // one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> ParseSize(std::string_view v) {
  v = Unquote(v);
  if (v.size() >= 2 && EqualsIgnoreCase(v.substr(v.size() - 2), "px")) v.remove_suffix(2);
  float n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole value must be consumed, so "12abc" is refused. Writing !(n > 0) rather than n <= 0
  // also refuses NaN, which from_chars can parse.
  if (ec != std::errc() || end != v.data() + v.size() || !(n > 0) || n > kMaxTagSize) return std::nullopt;
  return n;
}

// The formatting in force at one point of the text. The back of each stack is the innermost open
// tag, and an empty stack means the label's own value. Bold has no value to restore, so a depth
// count is enough.
struct State {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
};

// Applies the tag between '<' and '>' (exclusive); false when it is not one of ours.
bool ApplyTag(std::string_view tag, State& state) {
  const bool closing = !tag.empty() && tag.front() == '/';
  if (closing) {
    const std::string_view name = tag.substr(1);
    if (EqualsIgnoreCase(name, "color")) {
      if (!state.colors.empty()) state.colors.pop_back();
      return true;
    }
    if (EqualsIgnoreCase(name, "size")) {
      if (!state.sizes.empty()) state.sizes.pop_back();
      return true;
    }
    if (EqualsIgnoreCase(name, "b")) {
      if (state.bold > 0) --state.bold;
      return true;
    }
    return false;
  }
  if (EqualsIgnoreCase(tag, "b")) {
    ++state.bold;
    return true;
  }
  const size_t eq = tag.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
  if (EqualsIgnoreCase(name, "color")) {
    const auto color = RichText::ParseColor(Unquote(value));
    if (!color) return false;
    state.colors.push_back(*color);
    return true;
  }
  if (EqualsIgnoreCase(name, "size")) {
    const auto size = ParseSize(value);
    if (!size) return false;
    state.sizes.push_back(*size);
    return true;
  }
  return false;
}

void Append(std::vector<RichSpan>& spans, std::string_view text, const State& state) {
  if (text.empty()) return;
  RichSpan format;
  if (!state.colors.empty()) format.color = state.colors.back();
  if (!state.sizes.empty()) format.size = state.sizes.back();
  format.bold = state.bold > 0;
  // Merging into the previous span keeps neighbours different when tags change nothing:
  // "a<b></b>c" gives the single span "ac".
  if (!spans.empty() && spans.back().color == format.color && spans.back().size == format.size &&
      spans.back().bold == format.bold) {
    spans.back().text.append(text);
    return;
  }
  format.text.assign(text);
  spans.push_back(std::move(format));
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  struct Named {
    const char* name;
    uint32_t rgb;
  };
  static constexpr Named kNamed[] = {
      {"black", 0x000000}, {"white", 0xffffff}, {"red", 0xff0000},    {"green", 0x00ff00},
      {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"orange", 0xff8000}, {"purple", 0xa020f0},
  };
  for (const auto& n : kNamed)
    if (EqualsIgnoreCase(value, n.name)) return Color::FromHex(n.rgb);

  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value.front() != '#') return std::nullopt;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // The length check above guarantees complete digit pairs and at most four bytes. "#ff8000" fills
  // 255, 128, 0 and leaves alpha at its preset 255.
  for (size_t i = 1, b = 0; i < value.size(); i += 2, ++b) {
    const int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[b] = uint8_t(hi * 16 + lo);
  }
  return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

std::vector<RichSpan> RichText::Parse(std::string_view text) {
  std::vector<RichSpan> spans;
  State state;
  size_t plainStart = 0, i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;
    // A '<' inside the candidate means the first one was text ("a < b <b>").
    const size_t nested = text.find('<', i + 1);
    // Without a further '<', nested is npos, which is never below close.
    if (nested < close) {
      i = nested;
      continue;
    }
    // Working on a copy leaves the old state available for the text in front of the tag, which can
    // be appended only once the tag is known to be valid.
    State next = state;
    if (ApplyTag(text.substr(i + 1, close - i - 1), next)) {
      Append(spans, text.substr(plainStart, i - plainStart), state);
      state = std::move(next);
      plainStart = close + 1;
    }
    // An unrecognised tag leaves plainStart where it was, so "x<i>y" comes out whole as plain
    // text.
    i = close + 1;
  }
  Append(spans, text.substr(plainStart), state);
  return spans;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const auto& span : Parse(text)) out += span.text;
  return out;
}

}  // namespace engine
