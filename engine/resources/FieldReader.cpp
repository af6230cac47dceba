/*
 * Reads typed values out of one JSON object and reports what does not fit. The Read overloads look
 * the key up through Field, which records it as read, then check the value and write the output
 * only when it passes. Object and Objects make child readers with a longer path that report into
 * the same ContentErrors. ReportUnread relies on the recorded keys, so it belongs after all other
 * reads. The reader holds references to the JSON and the error list, and both must outlive it.
 */
#include "engine/resources/FieldReader.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

std::string DescribeJsonType(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

namespace {

// JSON pointer escaping of one reference token.
std::string EscapePointerToken(std::string_view key) {
  std::string out;
  for (char ch : key) {
    if (ch == '~') out += "~0";
    else if (ch == '/') out += "~1";
    else out += ch;
  }
  return out;
}

// Leaves `out` alone on failure. Eight digits just fill 32 bits, with alpha in the lowest byte:
// "#ff800080" gives colour 0xff8000 and alpha 128 / 255, about 0.5.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = unsigned(c - '0');
    else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
    else return false;
    v = v * 16 + d;
  }
  if (s.size() == 7) {
    out = Color::FromHex(v);
  } else {
    out = Color::FromHex(v >> 8, float(v & 0xff) / 255.0f);
  }
  return true;
}

}  // namespace

FieldReader::FieldReader(const nlohmann::json& object, std::string file, std::string pointer,
                         ContentErrors& errors)
    : object_(object), file_(std::move(file)), pointer_(std::move(pointer)), errors_(errors) {}

std::string FieldReader::PathOf(std::string_view key) const {
  return pointer_ + "/" + EscapePointerToken(key);
}

// Does not mark the key as read; a field that is only tested with this is still reported by
// ReportUnread.
bool FieldReader::Has(std::string_view key) const {
  return object_.is_object() && object_.find(key) != object_.end();
}

const nlohmann::json* FieldReader::Field(std::string_view key) {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  // Marked before any type check, so a field of the wrong type is reported once and not again as
  // unknown.
  read_.emplace(key);
  return &*it;
}

void FieldReader::Error(std::string_view key, std::string message) {
  errors_.Add({file_, PathOf(key), std::move(message)});
}

// Hands `ok` back so that callers can check and report in one condition.
bool FieldReader::Expect(std::string_view key, const nlohmann::json& value, bool ok, const char* expected) {
  if (!ok) Error(key, std::string("expected ") + expected + ", found " + DescribeJsonType(value));
  return ok;
}

bool FieldReader::Read(std::string_view key, bool& out) {
  const nlohmann::json* v = Field(key);
  if (!v || !Expect(key, *v, v->is_boolean(), "true or false")) return false;
  out = v->get<bool>();
  return true;
}

bool FieldReader::Read(std::string_view key, int& out) {
  const nlohmann::json* v = Field(key);
  if (!v) return false;
  if (v->is_number_integer() || v->is_number_unsigned()) {
    const auto value = v->get<int64_t>();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(value);
      return true;
    }
    Error(key, "integer out of range");
    return false;
  }
  if (v->is_number_float()) {
    const double d = v->get<double>();
    // Whole numbers written as floats are accepted: 3.0 reads as 3, while 3.5 is reported. The
    // bound keeps the cast inside the range of int.
    if (std::floor(d) == d && std::fabs(d) < 2e9) {
      out = static_cast<int>(d);
      return true;
    }
  }
  return Expect(key, *v, false, "an integer");
}

bool FieldReader::Read(std::string_view key, double& out) {
  const nlohmann::json* v = Field(key);
  if (!v || !Expect(key, *v, v->is_number(), "a number")) return false;
  out = v->get<double>();
  return true;
}

// Goes through the double overload for its checks and error message.
bool FieldReader::Read(std::string_view key, float& out) {
  double d = out;
  if (!Read(key, d)) return false;
  out = static_cast<float>(d);
  return true;
}

bool FieldReader::Read(std::string_view key, std::string& out) {
  const nlohmann::json* v = Field(key);
  if (!v || !Expect(key, *v, v->is_string(), "a string")) return false;
  out = v->get<std::string>();
  return true;
}

namespace {
// `out` needs room for maxCount values. It may be partly filled when this fails, so callers pass a
// local array and copy it only on success.
bool NumbersOf(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

bool FieldReader::Read(std::string_view key, Vec2& out) {
  const nlohmann::json* v = Field(key);
  if (!v) return false;
  float n[2];
  if (!Expect(key, *v, NumbersOf(*v, 2, 2, n), "[x, y]")) return false;
  out = {n[0], n[1]};
  return true;
}

bool FieldReader::Read(std::string_view key, Vec3& out) {
  const nlohmann::json* v = Field(key);
  if (!v) return false;
  // With two numbers z becomes 0 and does not keep the caller's default: [3, 4] reads as (3, 4,
  // 0).
  float n[3] = {0, 0, 0};
  if (!Expect(key, *v, NumbersOf(*v, 2, 3, n), "[x, y] or [x, y, z]")) return false;
  out = {n[0], n[1], n[2]};
  return true;
}

bool FieldReader::Read(std::string_view key, Color& out) {
  const nlohmann::json* v = Field(key);
  if (!v) return false;
  if (v->is_string()) {
    Color c;
    if (ParseHexColor(v->get<std::string>(), c)) {
      out = c;
      return true;
    }
    // Quotes the text itself, since naming its type would not tell the author what is wrong with
    // it.
    Error(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + v->get<std::string>() + "\"");
    return false;
  }
  // Alpha stays 1 when only three numbers are given.
  float n[4] = {1, 1, 1, 1};
  if (!Expect(key, *v, NumbersOf(*v, 3, 4, n), "a colour \"#rrggbb\" or [r, g, b, a]")) return false;
  out = {n[0], n[1], n[2], n[3]};
  return true;
}

bool FieldReader::Read(std::string_view key, Rect& out) {
  const nlohmann::json* v = Field(key);
  if (!v) return false;
  float n[4];
  if (!Expect(key, *v, NumbersOf(*v, 4, 4, n), "[x, y, width, height]")) return false;
  out = {n[0], n[1], n[2], n[3]};
  return true;
}

// The child records its own read keys, so unknown fields inside it are found only by calling
// ReportUnread on the child.
std::optional<FieldReader> FieldReader::Object(std::string_view key) {
  const nlohmann::json* v = Field(key);
  if (!v || !Expect(key, *v, v->is_object(), "an object")) return std::nullopt;
  return FieldReader(*v, file_, PathOf(key), errors_);
}

std::vector<FieldReader> FieldReader::Objects(std::string_view key) {
  std::vector<FieldReader> out;
  const nlohmann::json* v = Field(key);
  if (!v || !Expect(key, *v, v->is_array(), "an array of objects")) return out;
  const std::string base = PathOf(key);
  for (size_t i = 0; i < v->size(); ++i) {
    const nlohmann::json& element = (*v)[i];
    if (!element.is_object()) {
      errors_.Add({file_, base + "/" + std::to_string(i), "expected an object, found " + DescribeJsonType(element)});
      // Bad elements are skipped, so the result can be shorter than the array. Readers keep their
      // original index in the path: [{}, 5, {}] gives two, ending in "/0" and "/2".
      continue;
    }
    out.emplace_back(element, file_, base + "/" + std::to_string(i), errors_);
  }
  return out;
}

// Covers this object's own keys only. Keys in `ignored` are passed over silently, which suits
// fields that other code handles.
void FieldReader::ReportUnread(std::initializer_list<std::string_view> ignored) {
  if (!object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    const std::string& key = it.key();
    if (read_.count(key)) continue;
    bool skip = false;
    for (std::string_view i : ignored) skip = skip || i == key;
    if (!skip) Error(key, "unknown field");
  }
}

}  // namespace engine
