#pragma once
// References between objects of a layout, written in content as paths relative to the object
// that holds them: "Viewport/Content" (a descendant), "." (the object itself), "../Label" (a
// sibling), "../../Template" (up two levels first).

#include <string_view>

namespace engine {

class GameObject;

class ObjectPath {
 public:
  // Null for an empty path or when any step is missing.
  static GameObject* Resolve(const GameObject& from, std::string_view path);
  // Resolve for an authored reference: a path that is given but leads nowhere is a content
  // mistake, logged with the object's name and what the reference is for.
  static GameObject* ResolveAuthored(const GameObject& from, std::string_view path, std::string_view what);
};

}  // namespace engine
