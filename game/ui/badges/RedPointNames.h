#pragma once
// The badge paths of the game. Every path starts with the segment "Root"; feature badges hang
// below it, per-item badges below their feature ("Root|DayTask|3").

#include <array>
#include <string_view>

namespace game {

struct RedPointNames {
  static constexpr std::string_view Root = "Root";
  static constexpr std::string_view Skin = "Root|Skin";
  static constexpr std::string_view DayTask = "Root|DayTask";
  static constexpr std::string_view Year = "Root|Year";

  // Inserted, in this order, when the tree is created.
  static constexpr std::array<std::string_view, 4> NodeList{Root, Skin, DayTask, Year};
};

}  // namespace game
