#pragma once
// Every game object and component is an Object: it owns a generational id in the process-wide
// registry, so that weak references (Ref<T>) read as null once it is gone instead of dangling.

#include <cstdint>
#include <functional>

namespace engine {

// Index into the registry plus the generation of the slot; generation 0 is the null id.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsValid() const { return generation != 0; }
  constexpr uint64_t Packed() const { return (uint64_t{generation} << 32) | index; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // True once Destroy was requested; the object still answers until the destruction point.
  bool IsDestroying() const { return destroying_; }

  // Null when the object no longer exists (or the id was never valid).
  static Object* Resolve(ObjectId id);
  // Number of live objects; for leak checks in tests.
  static size_t LiveCount();

 // Engine internal: set by Destroy, read through IsDestroying.
  void MarkDestroying() { destroying_ = true; }

 private:
  ObjectId id_;
  bool destroying_ = false;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(engine::ObjectId id) const noexcept { return std::hash<uint64_t>{}(id.Packed()); }
};
