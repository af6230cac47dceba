#pragma once
// Member names of the configuration enumerations. Table cells name a member or give its number
// ("Meat" or "0"), and some game texts are built from a member's name (the skin key "Meat1").
// Each enumeration header specialises EnumMembers next to its enum:
//
//   template <> struct EnumMembers<BaseSkinType> {
//     static constexpr std::string_view TypeName = "BaseSkinType";
//     static constexpr bool AnyNumber = false;  // true: numbers that name no member are valid too
//     static constexpr std::array<EnumMember<BaseSkinType>, 3> List{...};
//   };

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

template <class E>
struct EnumMember {
  std::string_view Name;
  E Value;
};

template <class E>
struct EnumMembers;

// nullopt for a value that names no member.
template <class E>
constexpr std::optional<std::string_view> EnumName(E value) {
  for (const auto& member : EnumMembers<E>::List) {
    if (member.Value == value) return member.Name;
  }
  return std::nullopt;
}

// A member name (exact, case-sensitive) or a decimal number, spaces around it allowed. A number
// must name a member unless the enumeration accepts any number.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  for (const auto& member : EnumMembers<E>::List) {
    if (member.Name == text) return member.Value;
  }
  using Underlying = std::underlying_type_t<E>;
  Underlying number{};
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (!digits.empty() && digits.front() == '-' && text.front() == '+') return std::nullopt;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  const E value = static_cast<E>(number);
  if (EnumMembers<E>::AnyNumber || EnumName(value)) return value;
  return std::nullopt;
}

}  // namespace game
