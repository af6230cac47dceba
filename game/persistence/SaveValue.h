#pragma once
// JSON forms of record field values:
//   bool, integers, float, text   JSON booleans, numbers and strings
//   enumerations                  their number
//   std::vector                   arrays
//   std::map                      objects; text keys as they are, integer and enumeration keys
//                                 as their decimal number ("0", "12")
//   plain structs                 objects, one member per field; a struct is plain when it lists
//                                 its fields in a Fields(visitor) member but is not a record
//                                 (a missing member reads as 0, false or empty)
//   records                       their ToJson()
// Reading is strict: a value of the wrong type, out of range, or a float where an integer
// belongs is reported to SaveProblems rather than guessed at. An integral float (30.0) counts as
// an integer.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/BaseSaveInfo.h"
#include "game/persistence/SaveProblems.h"

namespace game {

// Maps with text keys; std::less<> lets callers look up by string_view.
template <class V>
using TextMap = std::map<std::string, V, std::less<>>;

template <class T>
concept SaveRecordType = std::is_base_of_v<BaseSaveInfo, T>;

namespace save_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// "a text", "an object", "2.5": what was found instead of the expected value.
std::string Describe(const nlohmann::json& value);
bool Mismatch(SaveProblems& problems, std::string_view expected, const nlohmann::json& found);
// The shortest decimal that reads back as the same float (0.1f is written 0.1, not
// 0.100000001490116). Not finite: NaN, which is written as null.
double FloatToJsonNumber(float value);
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

template <class T>
std::optional<T> ToInteger(const nlohmann::json& stored) {
  using Limits = std::numeric_limits<T>;
  if (stored.is_number_unsigned()) {
    const auto number = stored.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
    return static_cast<T>(number);
  }
  if (stored.is_number_integer()) {
    const auto number = stored.get<std::int64_t>();
    if (number < static_cast<std::int64_t>(Limits::min()) || number > static_cast<std::int64_t>(Limits::max()))
      return std::nullopt;
    return static_cast<T>(number);
  }
  if (stored.is_number_float()) {
    const double number = stored.get<double>();
    if (std::trunc(number) != number) return std::nullopt;
    // max() + 1.0 is the first value past the range, exact in double for 32 and 64 bits.
    if (!(number >= static_cast<double>(Limits::min()) && number < static_cast<double>(Limits::max()) + 1.0))
      return std::nullopt;
    return static_cast<T>(number);
  }
  return std::nullopt;
}

template <class K>
bool ParseKey(const std::string& text, K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    key = text;
    return true;
  } else {
    using Number = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
    const auto number = ParseWholeNumber(text);
    if (!number || *number < std::numeric_limits<Number>::min() || *number > std::numeric_limits<Number>::max())
      return false;
    key = static_cast<K>(*number);
    return true;
  }
}

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else {
    return std::to_string(key);
  }
}

}  // namespace save_detail

template <class T>
bool ReadSaveValue(const nlohmann::json& stored, T& value, SaveProblems& problems);
template <class T>
nlohmann::json WriteSaveValue(const T& value);

// Reads a plain struct's fields: a missing or null member reads as the value-initialised type.
class SavePlainReader {
 public:
  SavePlainReader(const nlohmann::json& object, SaveProblems& problems) : object_(object), problems_(problems) {}

  template <class T>
  void Field(std::string_view name, T& value, const std::type_identity_t<T>& = T{}) {
    const auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) {
      value = T{};
      return;
    }
    auto scope = problems_.Enter(name);
    failed_ |= !ReadSaveValue(*it, value, problems_);
  }
  template <class T>
  void Array(std::string_view name, std::vector<T>& value, const std::vector<T>& = {}) {
    Field(name, value);
  }

  bool Failed() const { return failed_; }

 private:
  const nlohmann::json& object_;
  SaveProblems& problems_;
  bool failed_ = false;
};

class SavePlainWriter {
 public:
  explicit SavePlainWriter(nlohmann::json& object) : object_(object) {}

  template <class T>
  void Field(std::string_view name, T& value, const std::type_identity_t<T>& = T{}) {
    object_[std::string(name)] = WriteSaveValue(value);
  }
  template <class T>
  void Array(std::string_view name, std::vector<T>& value, const std::vector<T>& = {}) {
    Field(name, value);
  }

 private:
  nlohmann::json& object_;
};

template <class T>
concept SaveStruct = std::is_class_v<T> && !SaveRecordType<T> && requires(T& t, SavePlainReader& reader) {
  t.Fields(reader);
};

template <class T>
bool ReadSaveValue(const nlohmann::json& stored, T& value, SaveProblems& problems) {
  using namespace save_detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!stored.is_boolean()) return Mismatch(problems, "true or false", stored);
    value = stored.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    if (!ReadSaveValue(stored, number, problems)) return false;
    value = static_cast<T>(number);
  } else if constexpr (std::is_integral_v<T>) {
    const std::optional<T> number = ToInteger<T>(stored);
    if (!number) {
      return Mismatch(problems, stored.is_number() ? "a whole number in range" : "a whole number", stored);
    }
    value = *number;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!stored.is_number()) return Mismatch(problems, "a number", stored);
    const double number = stored.get<double>();
    if (number > std::numeric_limits<T>::max() || number < std::numeric_limits<T>::lowest())
      return Mismatch(problems, "a number in range", stored);
    value = static_cast<T>(number);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!stored.is_string()) return Mismatch(problems, "a text", stored);
    value = stored.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!stored.is_array()) return Mismatch(problems, "an array", stored);
    T read;
    read.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
      auto scope = problems.Enter(i);
      typename T::value_type element{};
      if (!ReadSaveValue(stored[i], element, problems)) return false;
      read.push_back(std::move(element));
    }
    value = std::move(read);
  } else if constexpr (IsMap<T>::value) {
    if (!stored.is_object()) return Mismatch(problems, "an object", stored);
    T read;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
      auto scope = problems.Enter(it.key());
      typename T::key_type key{};
      if (!ParseKey(it.key(), key)) {
        problems.Add("expected a whole number as the key");
        return false;
      }
      typename T::mapped_type element{};
      if (!ReadSaveValue(it.value(), element, problems)) return false;
      read.insert_or_assign(std::move(key), std::move(element));
    }
    value = std::move(read);
  } else if constexpr (SaveStruct<T>) {
    if (!stored.is_object()) return Mismatch(problems, "an object", stored);
    T read{};
    SavePlainReader reader(stored, problems);
    read.Fields(reader);
    if (reader.Failed()) return false;
    value = std::move(read);
  } else {
    static_assert(kAlwaysFalse<T>, "no stored form for this field type");
  }
  return true;
}

template <class T>
nlohmann::json WriteSaveValue(const T& value) {
  using namespace save_detail;
  if constexpr (SaveRecordType<T>) {
    return value.ToJson();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatToJsonNumber(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return value;
  } else if constexpr (IsVector<T>::value) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& element : value) array.push_back(WriteSaveValue(element));
    return array;
  } else if constexpr (IsMap<T>::value) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, element] : value) object[KeyText(key)] = WriteSaveValue(element);
    return object;
  } else if constexpr (SaveStruct<T>) {
    nlohmann::json object = nlohmann::json::object();
    SavePlainWriter writer(object);
    // Fields() is one member for every visitor; the writer only reads through it.
    const_cast<T&>(value).Fields(writer);
    return object;
  } else {
    static_assert(kAlwaysFalse<T>, "no stored form for this field type");
  }
}

}  // namespace game
