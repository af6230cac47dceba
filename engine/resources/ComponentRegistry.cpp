/*
 * Builds components from their registered names; an unknown name gives null, and a type registered
 * without a reader stays as its factory made it.
 */
#include "engine/resources/ComponentRegistry.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name, FieldReader& fields) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  std::unique_ptr<Component> c = it->second.create();
  if (it->second.read) it->second.read(*c, fields);
  return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace engine
