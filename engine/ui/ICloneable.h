#pragma once
// A component that can be copied onto a clone of its object (ObjectCloner): it returns a new,
// unattached component with the same authored settings. References to other objects are copied
// as the paths they were authored with, so a clone's references point into the clone.

#include <memory>

namespace engine {

class Component;

class ICloneable {
 public:
  virtual ~ICloneable() = default;
  virtual std::unique_ptr<Component> Clone() const = 0;
};

}  // namespace engine
