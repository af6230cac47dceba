/*
 * Helpers for stored values: wording of type mismatches, and exact conversion of numbers to and
 * from their stored form.
 */
#include "game/persistence/SaveValue.h"

#include <charconv>
#include <cmath>

namespace game::save_detail {

std::string Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::null: return "null";
    default: {
      std::string text = value.dump();
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return text;
    }
  }
}

bool Mismatch(SaveProblems& problems, std::string_view expected, const nlohmann::json& found) {
  problems.Add("expected " + std::string(expected) + ", found " + Describe(found));
  return false;
}

// Goes through the shortest text that reads back as the same float, so 0.1f is stored as 0.1 and
// not 0.10000000149011612. Infinities become NaN, which the JSON library writes as null.
double FloatToJsonNumber(float value) {
  if (!std::isfinite(value)) return std::nan("");
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that doesn't fit, so the end check is what rejects
  // "12a". Overflow sets the error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace game::save_detail
