#pragma once
// Maps the component type names used in content ("SpriteRenderer", "MainPanel") to a factory and
// a reader of the authored fields. The engine and the game register their types at start-up.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/FieldReader.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Reader = std::function<void(Component&, FieldReader&)>;

  template <class T>
  void Register(std::string name, std::function<void(T&, FieldReader&)> reader = {}) {
    Entry e;
    e.create = [] { return std::make_unique<T>(); };
    if (reader) e.read = [reader](Component& c, FieldReader& f) { reader(static_cast<T&>(c), f); };
    entries_[std::move(name)] = std::move(e);
  }

  bool Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  // A new component with its authored fields read, or null when the type is unknown.
  std::unique_ptr<Component> Create(std::string_view name, FieldReader& fields) const;
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    Factory create;
    Reader read;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
