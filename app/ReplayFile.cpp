#include "app/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/ads/MediationSettings.h"

namespace app {
namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Key;

constexpr const char* kMagic = "panflip-replay";
// What a recording can hold (the canvas: ReplayFile::kMaxCanvasSide, kMaxCanvasPixels).
constexpr uint64_t kMaxSeconds = 24 * 3600;               // of game time: a day of play
constexpr int kMaxItemsPerFrame = 1000;                   // input events, ad endings, the hash
constexpr size_t kMaxSaveFiles = 16;
constexpr uintmax_t kMaxFileBytes = uintmax_t{256} << 20;

struct KeyName {
  Key key;
  const char* name;
};
constexpr KeyName kKeyNames[] = {
    {Key::Space, "Space"}, {Key::Escape, "Escape"},       {Key::F11, "F11"},
    {Key::F12, "F12"},
    {Key::Enter, "Enter"}, {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"},
    {Key::Left, "Left"},   {Key::Right, "Right"},         {Key::Up, "Up"},
    {Key::Down, "Down"},   {Key::GamepadPress, "GamepadPress"},
};

// Without a precision, to_chars gives the shortest digits that read back as the same float and
// ignores the locale: 801.5f becomes "801.5", whatever the system's decimal sign.
std::string Number(float v) {
  char buffer[32];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

std::string KeyText(const InputEvent& e) {
  for (const KeyName& k : kKeyNames)
    if (k.key == e.key) return k.name;
  // Keys outside the table go by their code: Key::Character with code 97 becomes "char:97".
  return (e.key == Key::Character ? "char:" : "unknown:") + std::to_string(e.code);
}

// Escapes bytes onto one line; bytes from 0x80 up stay as they are (UTF-8 text stays readable).
std::string Escape(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xc3 would be negative there,
    // count as below 0x20 and be escaped.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // 0x7f is a control byte above the printable ones, so it needs its own test. The high half
        // is written first: 0x1b gives 1 and 11, so \x1b.
        if (c < 0x20 || c == 0x7f) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out;
}

// Undoes Escape. An unknown escape, or one cut short by the end of the text, gives nullopt, and
// HeaderLine then refuses the save line.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        // Here i is at the 'x', so both digits are there only if i + 2 is still an index: in \x1b,
        // of size 4, i is 1 and i + 2 is 3, the last one.
        if (i + 2 >= text.size()) return std::nullopt;
        unsigned value = 0;
        const char* first = text.data() + i + 1;
        const auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops at the first character that is no digit, so \x1g leaves ptr one short
        // and is refused.
        if (ec != std::errc() || ptr != first + 2) return std::nullopt;
        out += static_cast<char>(value);
        // Leaves i on the second digit; the loop's own step moves past it.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace

// Save files are written into a folder: only plain names the save store itself uses.
std::optional<Key> ReplayFile::KeyNamed(std::string_view name) {
  for (const KeyName& k : kKeyNames)
    if (name == k.name) return k.key;
  return std::nullopt;
}

// Save files are written into a folder: only plain names the save store itself uses.
bool ReplayFile::IsSaveFileName(std::string_view name) {
  // The endings come off from the right, .bak first: "GameInfo.json.bak" becomes "GameInfo.json",
  // then "GameInfo", whose 8 letters pass. The stem may hold no dot, slash or space, so a name
  // stays one word on its line and one part of a path.
  std::string_view stem = name;
  if (stem.ends_with(".bak")) stem.remove_suffix(4);
  if (!stem.ends_with(".json")) return false;
  stem.remove_suffix(5);
  return !stem.empty() && stem.size() <= 64 && std::all_of(stem.begin(), stem.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

namespace {

// Runs of spaces count as one break; a tab is an ordinary character here. The views point into the
// caller's text and are valid only while it lives.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// What follows the first `count` words of the line, without the space before it.
std::string_view After(std::string_view line, size_t count) {
  size_t i = 0;
  for (size_t w = 0; w < count; ++w) {
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && line[i] != ' ') ++i;
  }
  // Steps over just one space, so a text that itself starts with spaces keeps them. At the end of
  // the line the result is empty.
  if (i < line.size()) ++i;
  return line.substr(i);
}

// The number must fill the whole text: for "60x" from_chars reads 60 but stops before the end, and
// the result is false although `out` has changed. A value too large for T fails through ec.
template <class T>
bool ReadInteger(std::string_view text, T& out, int base = 10) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool ReadFloat(std::string_view text, float& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars also accepts "inf" and "nan"; isfinite keeps them out of positions and the density.
  return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// The caller must have checked the verb, since whatever is not "key-down" becomes a key-up here. A
// name outside the table needs "char:" or "unknown:" and a whole number, else the result is
// nullopt.
std::optional<InputEvent> ReadKey(std::string_view verb, std::string_view name, bool repeat) {
  InputEvent e;
  e.type = verb == "key-down" ? InputEventType::KeyDown : InputEventType::KeyUp;
  e.repeat = repeat;
  for (const KeyName& k : kKeyNames) {
    if (name == k.name) {
      e.key = k.key;
      return e;
    }
  }
  std::string_view code;
  if (name.starts_with("char:")) {
    e.key = Key::Character;
    code = name.substr(5);
  } else if (name.starts_with("unknown:")) {
    e.key = Key::Unknown;
    code = name.substr(8);
  } else {
    return std::nullopt;
  }
  if (!ReadInteger(code, e.code)) return std::nullopt;
  return e;
}

// The parser's state between lines.
class Reader {
 public:
  Reader(const std::string& file, std::string* error) : file_(file), error_(error) {}

  std::optional<ReplayFile> Run(std::string_view text);

 private:
  // Returns false so that the line readers can end with `return Fail(...)`; Run returns nullopt
  // itself. Without an `error` string the parse still fails, only silently.
  bool Fail(const std::string& why) {
    if (error_) *error_ = file_ + ":" + std::to_string(line_) + ": " + why;
    return false;
  }
  bool HeaderLine(std::string_view line, const std::vector<std::string_view>& words);
  bool ItemLine(std::string_view line, const std::vector<std::string_view>& words);
  bool InputLine(uint64_t frame, std::string_view line, const std::vector<std::string_view>& words);

  const std::string& file_;
  std::string* error_;
  int line_ = 0;
  ReplayFile replay_;
  std::set<std::string, std::less<>> seen_;  // header keys read so far
  bool inHeader_ = true;
  uint64_t lastFrame_ = 0;
  int itemsInFrame_ = 0;  // lines of lastFrame_ so far
};

// Good for one call per Reader, since the result is moved out of it.
std::optional<ReplayFile> Reader::Run(std::string_view text) {
  size_t pos = 0;
  bool first = true;
  // The <= gives an empty text, or one that ends in '\n', a last empty line, which the break below
  // drops. A last line without '\n' sets pos to size + 1 and so ends the loop.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    const bool last = eol == text.size();
    pos = eol + 1;
    ++line_;
    // Accepts Windows line ends. No save data is lost by this, because Escape writes a '\r' in a
    // save as an escape.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (last && line.empty()) break;
    const std::vector<std::string_view> words = Words(line);
    if (first) {
      first = false;
      // The format line must be the very first, ahead of any comment or blank line. Testing the
      // word count first makes words[0] and words[1] valid to read.
      if (words.size() != 2 || words[0] != kMagic) {
        Fail("not a Pan Flip recording (the first line must be \"panflip-replay " +
             std::to_string(ReplayFile::kFormatVersion) + "\")");
        return std::nullopt;
      }
      int version = 0;
      if (!ReadInteger(words[1], version) || version != ReplayFile::kFormatVersion) {
        Fail("recording format " + std::string(words[1]) + " is not known here (this game reads format " +
             std::to_string(ReplayFile::kFormatVersion) + ")");
        return std::nullopt;
      }
      continue;
    }
    // Skipped before the test for the end line, so blank lines and comments may still follow it.
    if (words.empty() || words[0].starts_with("#")) continue;
    if (replay_.end) {
      Fail("nothing may follow the end line");
      return std::nullopt;
    }
    // A first word of digits alone marks a frame line. Anything else, "-5" or "12a" included, goes
    // to HeaderLine and is refused there.
    const bool item = words[0].find_first_not_of("0123456789") == std::string_view::npos;
    if (item && inHeader_) {
      // Checked once, at the first frame line. The other header keys may be missing and then leave
      // the defaults of ReplayHeader in place.
      for (const char* key : {"game", "content", "seed", "fps", "now", "size"}) {
        if (!seen_.count(key)) {
          Fail("the header has no \"" + std::string(key) + "\" line before the first frame");
          return std::nullopt;
        }
      }
      inHeader_ = false;
    }
    if (!(item ? ItemLine(line, words) : HeaderLine(line, words))) return std::nullopt;
  }
  if (first) {
    Fail("the file is empty");
    return std::nullopt;
  }
  // Without a frame line the check above never ran, so it is made here; a complete header alone is
  // a valid recording.
  if (inHeader_) {
    for (const char* key : {"game", "content", "seed", "fps", "now", "size"}) {
      if (!seen_.count(key)) {
        Fail("the header has no \"" + std::string(key) + "\" line");
        return std::nullopt;
      }
    }
  }
  // replay_ is a member, so without the move it would be copied.
  return std::move(replay_);
}

bool Reader::HeaderLine(std::string_view line, const std::vector<std::string_view>& words) {
  const std::string_view key = words[0];
  if (!inHeader_) return Fail("\"" + std::string(key) + "\" belongs to the header, before the first frame");
  if (key != "save") {
    if (seen_.count(key)) return Fail("\"" + std::string(key) + "\" is given twice");
    seen_.emplace(key);
  }
  ReplayHeader& h = replay_.header;
  const std::string_view rest = After(line, 1);
  auto one = [&](const char* what) {
    if (words.size() != 2) return Fail("\"" + std::string(key) + "\" needs " + what);
    return true;
  };
  if (key == "game") {
    if (!one("the game version")) return false;
    h.game = words[1];
  } else if (key == "content") {
    if (!one("the content version (16 hex digits)")) return false;
    if (words[1].size() != 16 || !ReadInteger(words[1], h.content, 16))
      return Fail("\"content\" needs the content version (16 hex digits)");
  } else if (key == "seed") {
    if (!one("a whole number") || !ReadInteger(words[1], h.seed)) return Fail("\"seed\" needs a whole number");
  } else if (key == "fps") {
    if (!one("frames per second") || !ReadInteger(words[1], h.fps) || h.fps < 1 || h.fps > 1000)
      return Fail("\"fps\" needs frames per second, 1 to 1000");
  } else if (key == "now") {
    const auto now = engine::DateTime::Parse(rest);
    if (!now) return Fail("\"now\" needs a local date and time, YYYY-MM-DD HH:MM:SS");
    h.now = *now;
  } else if (key == "utc-offset") {
    if (!one("seconds") || !ReadInteger(words[1], h.utcOffsetSeconds) || std::abs(h.utcOffsetSeconds) > 18 * 3600)
      return Fail("\"utc-offset\" needs seconds, -64800 to 64800");
  } else if (key == "size") {
    if (words.size() != 3 || !ReadInteger(words[1], h.width) || !ReadInteger(words[2], h.height) || h.width < 1 ||
        h.height < 1)
      return Fail("\"size\" needs the canvas width and height in pixels");
    if (const auto tooLarge = ReplayFile::CanvasTooLarge(h.width, h.height)) return Fail("\"size\" " + *tooLarge);
  } else if (key == "density") {
    if (!one("a number") || !ReadFloat(words[1], h.density) || h.density <= 0 || h.density > 16)
      return Fail("\"density\" needs canvas pixels per window pixel, above 0, at most 16");
  } else if (key == "ads") {
    h.ads = rest;
    std::string why;
    if (!engine::MediationSettings::Parse(h.ads, &why)) return Fail(why);
  } else if (key == "test-level") {
    if (!one("a map number") || !ReadInteger(words[1], h.testLevel) || h.testLevel < 1)
      return Fail("\"test-level\" needs a map number");
  } else if (key == "open-panel") {
    if (!one("a panel name")) return false;
    h.openPanel = words[1];
  } else if (key == "dev") {
    if (words.size() != 1) return Fail("\"dev\" takes nothing more");
    h.dev = true;
  } else if (key == "save") {
    if (words.size() < 2 || !ReplayFile::IsSaveFileName(words[1]))
      return Fail("\"save\" needs a save file name (letters, digits, '_', then .json or .json.bak) and its text");
    const std::string name(words[1]);
    if (h.saves.size() == kMaxSaveFiles)
      return Fail("more than " + std::to_string(kMaxSaveFiles) + " save files: a save folder holds far fewer");
    for (const ReplaySave& s : h.saves)
      if (s.name == name) return Fail("the save file " + name + " is given twice");
    const std::optional<std::string> bytes = Unescape(After(line, 2));
    if (!bytes) return Fail("the text of " + name + " has a broken escape (\\\\ \\n \\r \\t \\xHH)");
    h.saves.push_back({name, *bytes});
  } else {
    return Fail("unknown header line \"" + std::string(key) + "\"");
  }
  return true;
}

bool Reader::ItemLine(std::string_view line, const std::vector<std::string_view>& words) {
  uint64_t frame = 0;
  if (!ReadInteger(words[0], frame) || frame == 0) return Fail("frames count from 1");
  if (frame < lastFrame_)
    return Fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame_));
  const uint64_t maxFrame = kMaxSeconds * static_cast<uint64_t>(replay_.header.fps);
  if (frame > maxFrame)
    return Fail("frame " + std::to_string(frame) + " is past what a recording holds (a day at " +
                std::to_string(replay_.header.fps) + " fps: " + std::to_string(maxFrame) + " frames)");
  itemsInFrame_ = frame == lastFrame_ ? itemsInFrame_ + 1 : 1;
  if (itemsInFrame_ > kMaxItemsPerFrame)
    return Fail("more than " + std::to_string(kMaxItemsPerFrame) + " items in frame " + std::to_string(frame));
  lastFrame_ = frame;
  if (words.size() < 2) return Fail("nothing happens at frame " + std::to_string(frame));
  const std::string_view verb = words[1];
  if (verb == "end") {
    if (words.size() != 2) return Fail("\"end\" takes nothing more");
    replay_.end = frame;
    return true;
  }
  if (verb == "hash") {
    ReplayHash h{frame, 0, {}};
    if (words.size() != 4 || words[2].size() != 16 || !ReadInteger(words[2], h.hash, 16))
      return Fail("\"hash\" needs the physics hash (16 hex digits) and the scene");
    h.scene = words[3] == "-" ? std::string() : std::string(words[3]);
    if (!replay_.hashes.empty() && replay_.hashes.back().frame == frame) return Fail("two hashes for one frame");
    replay_.hashes.push_back(std::move(h));
    return true;
  }
  if (verb == "ad") {
    ReplayAdEnding a{frame, engine::AdEnding::Watched, {}, engine::AdOutcome::Player};
    const std::string_view how = words.size() == 5 ? words[2] : std::string_view();
    const std::string_view outcome = words.size() == 5 ? words[4] : std::string_view();
    bool known = true;
    if (how == "watched")
      a.ending = engine::AdEnding::Watched;
    else if (how == "closed")
      a.ending = engine::AdEnding::Closed;
    else if (how == "failed")
      a.ending = engine::AdEnding::Failed;
    else
      known = false;
    if (outcome == "player")
      a.outcome = engine::AdOutcome::Player;
    else if (outcome == "watch")
      a.outcome = engine::AdOutcome::Watch;
    else if (outcome == "close")
      a.outcome = engine::AdOutcome::Close;
    else if (outcome == "fail")
      a.outcome = engine::AdOutcome::Fail;
    else
      known = false;
    if (!known)
      return Fail(
          "\"ad\" needs how it ended (watched, closed, failed), the placement and the outcome it was shown "
          "with (player, watch, close, fail)");
    a.placement = words[3];
    replay_.adEndings.push_back(std::move(a));
    return true;
  }
  return InputLine(frame, line, words);
}

bool Reader::InputLine(uint64_t frame, std::string_view line, const std::vector<std::string_view>& words) {
  const std::string_view verb = words[1];
  ReplayInput input;
  input.frame = frame;
  InputEvent& e = input.event;
  auto position = [&](size_t at) {
    float x = 0, y = 0;
    if (words.size() < at + 2 || !ReadFloat(words[at], x) || !ReadFloat(words[at + 1], y)) return false;
    e.canvasPosition = {x, y};
    e.position = e.canvasPosition * (1.0f / replay_.header.density);
    return true;
  };
  const bool touch = verb.starts_with("touch-");
  const std::string_view kind = verb.substr(verb.find('-') + 1);
  if (verb.starts_with("pointer-") || touch) {
    size_t at = 2;
    if (touch) {
      e.isTouch = true;
      if (words.size() < 3 || !ReadInteger(words[2], e.pointerId) || e.pointerId < 1)
        return Fail("\"" + std::string(verb) + "\" needs the touch's id (from 1), then X Y");
      at = 3;
    }
    if (!position(at)) return Fail("\"" + std::string(verb) + "\" needs canvas X Y");
    const size_t used = at + 2;
    if (kind == "down") {
      e.type = InputEventType::PointerDown;
      if (words.size() > used) input.target = After(line, used);
    } else if (kind == "up") {
      e.type = InputEventType::PointerUp;
      if (words.size() > used + 1 || (words.size() == used + 1 && words[used] != "cancelled"))
        return Fail("\"" + std::string(verb) + "\" takes X Y and at most \"cancelled\"");
      e.cancelled = words.size() == used + 1;
    } else if (kind == "move" || (kind == "drag" && !touch)) {
      e.type = InputEventType::PointerMove;
      e.pressed = touch || kind == "drag";
      if (words.size() != used) return Fail("\"" + std::string(verb) + "\" takes canvas X Y only");
    } else {
      return Fail("unknown event \"" + std::string(verb) + "\"");
    }
  } else if (verb == "scroll") {
    e.type = InputEventType::Scroll;
    float dx = 0, dy = 0;
    if (words.size() != 6 || !position(2) || !ReadFloat(words[4], dx) || !ReadFloat(words[5], dy))
      return Fail("\"scroll\" needs canvas X Y and the wheel's DX DY");
    e.scroll = {dx, dy};
  } else if (verb == "key-down" || verb == "key-up") {
    const bool repeat = verb == "key-down" && words.size() == 4 && words[3] == "repeat";
    std::optional<InputEvent> key;
    if (words.size() == 3 || repeat) key = ReadKey(verb, words[2], repeat);
    if (!key)
      return Fail("\"" + std::string(verb) +
                  "\" needs a key: Space, Escape, F11, F12, Enter, Backspace, Tab, Left, "
                  "Right, Up, Down, char:CODE or unknown:CODE" +
                  (verb == "key-down" ? ", then maybe \"repeat\"" : ""));
    e = *key;
  } else if (verb == "focus-lost" || verb == "focus-gained" || verb == "quit") {
    if (words.size() != 2) return Fail("\"" + std::string(verb) + "\" takes nothing more");
    e.type = verb == "quit"         ? InputEventType::QuitRequested
             : verb == "focus-lost" ? InputEventType::FocusLost
                                    : InputEventType::FocusGained;
  } else {
    return Fail("unknown event \"" + std::string(verb) + "\"");
  }
  replay_.inputs.push_back(std::move(input));
  return true;
}

}  // namespace

std::string HashText(uint64_t hash) {
  char buffer[17];
  // 16 digits padded with zeros, and the closing zero byte, fill the 17 bytes. The cast makes the
  // argument fit %llx where uint64_t is another type.
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

uint64_t ReplayFile::LastFrame() const {
  if (end) return *end;
  uint64_t last = 0;
  // The lists are in frame order, so each one's last entry has its highest frame; with all three
  // empty the result is 0.
  if (!inputs.empty()) last = std::max(last, inputs.back().frame);
  if (!adEndings.empty()) last = std::max(last, adEndings.back().frame);
  if (!hashes.empty()) last = std::max(last, hashes.back().frame);
  return last;
}

std::optional<std::string> ReplayFile::CanvasTooLarge(int width, int height) {
  if (width <= kMaxCanvasSide && height <= kMaxCanvasSide && int64_t{width} * height <= kMaxCanvasPixels)
    return std::nullopt;
  return std::to_string(width) + "x" + std::to_string(height) + " is larger than a recording can hold (at most " +
         std::to_string(kMaxCanvasSide) + " pixels a side, " + std::to_string(kMaxCanvasPixels) + " in all)";
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, const std::string& file, std::string* error) {
  return Reader(file, error).Run(text);
}

std::optional<ReplayFile> ReplayFile::Load(const std::string& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": cannot read the recording";
    return std::nullopt;
  }
  std::error_code ec;
  if (const uintmax_t bytes = std::filesystem::file_size(file, ec); !ec && bytes > kMaxFileBytes) {
    if (error) *error = file + ": " + std::to_string(bytes) + " bytes is larger than a recording can hold";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file, error);
}

std::optional<std::string> ReplayFile::Mismatch(const std::string& file, std::string_view game,
                                                uint64_t content) const {
  // Both are tested for equality only, so a newer game is refused just like an older one.
  const bool otherGame = header.game != game, otherContent = header.content != content;
  if (!otherGame && !otherContent) return std::nullopt;
  const char* what = otherGame && otherContent ? "another game version and other content"
                     : otherGame               ? "another game version"
                                               : "other content";
  return file + " was recorded by game " + header.game + " with content " + HashText(header.content) +
         "; this is game " + std::string(game) + " with content " + HashText(content) + ". Recorded with " + what +
         ", it would not play the same (--replay-anyway plays it regardless and reports where it parts)";
}

bool ReplayFile::Records(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
    case InputEventType::Scroll:
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
    case InputEventType::FocusGained:
    case InputEventType::FocusLost:
    case InputEventType::QuitRequested:
      return true;
    case InputEventType::WindowResized:
      return false;
  }
  return false;
}

std::string ReplayFile::HeaderText(const ReplayHeader& h) {
  std::string out = std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
  out += "game " + h.game + "\n";
  out += "content " + HashText(h.content) + "\n";
  out += "seed " + std::to_string(h.seed) + "\n";
  out += "fps " + std::to_string(h.fps) + "\n";
  out += "now " + h.now.ToString() + "\n";
  out += "utc-offset " + std::to_string(h.utcOffsetSeconds) + "\n";
  out += "size " + std::to_string(h.width) + " " + std::to_string(h.height) + "\n";
  out += "density " + Number(h.density) + "\n";
  out += "ads " + h.ads + "\n";
  if (h.testLevel > 0) out += "test-level " + std::to_string(h.testLevel) + "\n";
  if (!h.openPanel.empty()) out += "open-panel " + h.openPanel + "\n";
  if (h.dev) out += "dev\n";
  for (const ReplaySave& s : h.saves) out += "save " + s.name + " " + Escape(s.bytes) + "\n";
  return out;
}

std::string ReplayFile::Line(const ReplayInput& input) {
  const InputEvent& e = input.event;
  const std::string frame = std::to_string(input.frame) + " ";
  // Only the canvas position is written; InputLine works out the window position again from the
  // density.
  const std::string at = Number(e.canvasPosition.x) + " " + Number(e.canvasPosition.y);
  const std::string pointer = e.isTouch ? "touch-" : "pointer-";
  const std::string id = e.isTouch ? std::to_string(e.pointerId) + " " : "";
  switch (e.type) {
    case InputEventType::PointerDown:
      return frame + pointer + "down " + id + at + (input.target.empty() ? "" : " " + input.target);
    case InputEventType::PointerMove:
      // Touches are written as "move" even when pressed, since InputLine knows no "touch-drag" and
      // sets `pressed` for them itself.
      return frame + pointer + (e.pressed && !e.isTouch ? "drag " : "move ") + id + at;
    case InputEventType::PointerUp:
      return frame + pointer + "up " + id + at + (e.cancelled ? " cancelled" : "");
    case InputEventType::Scroll:
      return frame + "scroll " + at + " " + Number(e.scroll.x) + " " + Number(e.scroll.y);
    case InputEventType::KeyDown:
      return frame + "key-down " + KeyText(e) + (e.repeat ? " repeat" : "");
    case InputEventType::KeyUp:
      return frame + "key-up " + KeyText(e);
    case InputEventType::FocusGained:
      return frame + "focus-gained";
    case InputEventType::FocusLost:
      return frame + "focus-lost";
    case InputEventType::QuitRequested:
      return frame + "quit";
    case InputEventType::WindowResized:
      break;
  }
  return frame + "# not recorded";
}

std::string ReplayFile::Line(const ReplayAdEnding& a) {
  // The words from engine::ToString must be those ItemLine compares with, and the placement must
  // be one word, or the line does not read back.
  return std::to_string(a.frame) + " ad " + engine::ToString(a.ending) + " " + a.placement + " " +
         engine::ToString(a.outcome);
}

std::string ReplayFile::Line(const ReplayHash& h) {
  return std::to_string(h.frame) + " hash " + HashText(h.hash) + " " + (h.scene.empty() ? "-" : h.scene);
}

std::string ReplayFile::EndLine(uint64_t frame) { return std::to_string(frame) + " end"; }

}  // namespace app
