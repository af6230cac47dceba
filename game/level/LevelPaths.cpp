/*
 * Walks the path one part at a time from the starting object: "../Wind" goes to the parent, then
 * to its "Wind".
 */
#include "game/level/LevelPaths.h"

#include <string>

#include "engine/core/GameObject.h"

namespace game {

engine::GameObject* LevelPaths::Resolve(engine::GameObject& from, std::string_view path) {
  engine::GameObject* at = &from;
  size_t start = 0;
  // A missing step makes `at` null, which ends the walk early and is returned as it is.
  while (at) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty parts and "." stay on the same object, so "a//b" leads where "a/b" does.
    if (part == "..") at = at->parent();
    else if (!part.empty() && part != ".") at = at->Find(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace game
