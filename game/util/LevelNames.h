#pragma once
// The names levels go by on every screen, in one style: "第3关" for a main level, "每日挑战"
// for the daily challenge, "王者挑战 · 初露锋芒" for a king level. The bar, the level card, the
// finish screen, the home screen and the lists all take them from here.

#include <string>

namespace game {

struct LevelNames {
  static constexpr const char* kDay = "每日挑战";
  static constexpr const char* kKingPrefix = "王者挑战 · ";

  // "第" + number + "关".
  static std::string Main(int level);
  // The king challenge followed by the king level's name; the challenge alone without a name.
  static std::string King(const std::string& name);
};

}  // namespace game
