/*
 * Consumes leading "." and ".." steps one at a time, then hands the remainder to Find in one
 * piece. For "../Label" that means moving to the parent and finding "Label" there.
 */
#include "engine/ui/ObjectPath.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* ObjectPath::Resolve(const GameObject& from, std::string_view path) {
  if (path.empty()) return nullptr;
  const GameObject* node = &from;
  while (!path.empty()) {
    // Testing for the slash keeps names that merely begin with a dot out of this branch.
    if (path == "." || path.starts_with("./")) {
      path.remove_prefix(path.size() == 1 ? 1 : 2);
    } else if (path == ".." || path.starts_with("../")) {
      node = node->parent();
      if (!node) return nullptr;
      path.remove_prefix(path.size() == 2 ? 2 : 3);
    } else {
      return node->Find(path);
    }
  }
  return const_cast<GameObject*>(node);
}

GameObject* ObjectPath::ResolveAuthored(const GameObject& from, std::string_view path, std::string_view what) {
  GameObject* found = Resolve(from, path);
  // An empty path counts as a reference left unset and is not logged.
  if (!found && !path.empty())
    Log::Warning("'" + from.name() + "': " + std::string(what) + " \"" + std::string(path) + "\" is not there");
  return found;
}

}  // namespace engine
