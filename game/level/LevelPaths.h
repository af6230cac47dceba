#pragma once
// Object references written in level content as paths from the object that holds them: names
// separated by '/', where ".." steps up to the parent ("../Wind", "Door/Light").

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

struct LevelPaths {
  // Null when a step is missing.
  static engine::GameObject* Resolve(engine::GameObject& from, std::string_view path);
};

}  // namespace game
