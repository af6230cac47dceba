#pragma once
// Reads the authored fields of one JSON object (a component's fields, a map's settings) into C++
// values. An absent optional field leaves the value as it is (the default); a field of the wrong
// type is reported with the file, the JSON path and what was expected, and also leaves the value
// as it is. Fields that nobody asked for are reported too (they are usually typos).

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/resources/ContentError.h"

namespace engine {

class FieldReader {
 public:
  FieldReader(const nlohmann::json& object, std::string file, std::string pointer, ContentErrors& errors);

  bool Has(std::string_view key) const;

  // Optional fields: true when the field was present and read.
  bool Read(std::string_view key, bool& out);
  bool Read(std::string_view key, int& out);
  bool Read(std::string_view key, float& out);
  bool Read(std::string_view key, double& out);
  bool Read(std::string_view key, std::string& out);
  bool Read(std::string_view key, Vec2& out);  // [x, y]
  bool Read(std::string_view key, Vec3& out);  // [x, y] or [x, y, z]
  bool Read(std::string_view key, Color& out);  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0-1
  bool Read(std::string_view key, Rect& out);   // [x, y, width, height]
  template <class T>
  bool Read(std::string_view key, std::vector<T>& out);
  template <class T>
  bool Read(std::string_view key, std::optional<T>& out) {
    T value{};
    if (!Read(key, value)) return false;
    out = std::move(value);
    return true;
  }
  // An enumeration written by member name; `names` lists every accepted name.
  template <class E>
  bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names);

  // As Read, but an absent field is an error too.
  template <class T>
  bool Require(std::string_view key, T& out) {
    if (!Has(key)) {
      Error(key, "required field is missing");
      return false;
    }
    return Read(key, out);
  }

  // A nested object; absent or not an object → nullopt (the latter reported).
  std::optional<FieldReader> Object(std::string_view key);
  // Elements of an array of objects, each with its own path.
  std::vector<FieldReader> Objects(std::string_view key);

  // Reports every key not read so far, except those in `ignored`.
  void ReportUnread(std::initializer_list<std::string_view> ignored = {});

  void Error(std::string_view key, std::string message);
  const nlohmann::json& json() const { return object_; }
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  std::string PathOf(std::string_view key) const;
  ContentErrors& errors() { return errors_; }

 private:
  const nlohmann::json* Field(std::string_view key);
  bool Expect(std::string_view key, const nlohmann::json& value, bool ok, const char* expected);

  const nlohmann::json& object_;
  std::string file_;
  std::string pointer_;
  ContentErrors& errors_;
  std::set<std::string, std::less<>> read_;
};

// Name of a JSON value's type for messages ("a string", "an array").
std::string DescribeJsonType(const nlohmann::json& value);

template <class T>
bool FieldReader::Read(std::string_view key, std::vector<T>& out) {
  const nlohmann::json* v = Field(key);
  if (!v) return false;
  if (!Expect(key, *v, v->is_array(), "an array")) return false;
  std::vector<T> result;
  nlohmann::json wrapper = nlohmann::json::object();
  bool ok = true;
  for (size_t i = 0; i < v->size(); ++i) {
    // Each element is read through a one-field object so that it gets the same checks and a
    // precise path ("/points/3").
    wrapper[std::to_string(i)] = (*v)[i];
  }
  FieldReader elements(wrapper, file_, PathOf(key), errors_);
  for (size_t i = 0; i < v->size(); ++i) {
    T element{};
    if (elements.Read(std::to_string(i), element)) {
      result.push_back(std::move(element));
    } else {
      ok = false;
    }
  }
  if (ok) out = std::move(result);
  return ok;
}

template <class E>
bool FieldReader::ReadEnum(std::string_view key, E& out,
                           std::initializer_list<std::pair<std::string_view, E>> names) {
  const nlohmann::json* v = Field(key);
  if (!v) return false;
  if (v->is_string()) {
    const std::string& s = v->template get_ref<const std::string&>();
    for (const auto& [name, value] : names) {
      if (name == s) {
        out = value;
        return true;
      }
    }
  }
  std::string expected = "one of";
  for (const auto& [name, value] : names) expected += " \"" + std::string(name) + "\"";
  Error(key, "expected " + expected + ", found " + (v->is_string() ? "\"" + v->template get<std::string>() + "\"" : DescribeJsonType(*v)));
  return false;
}

}  // namespace engine
