#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

// A slot map: slots are reused through a free list, and every reuse bumps the generation so
// that old ids stop resolving. Main thread only, like the rest of the object model.
struct Registry {
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::vector<uint32_t> freeList;
  size_t live = 0;

  ObjectId Add(Object* o) {
    uint32_t index;
    if (!freeList.empty()) {
      index = freeList.back();
      freeList.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back(Slot{});
    }
    slots[index].object = o;
    ++live;
    return ObjectId{index, slots[index].generation};
  }

  void Remove(ObjectId id) {
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& s = slots[id.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    freeList.push_back(id.index);
    --live;
  }

  Object* Get(ObjectId id) const {
    if (!id.IsValid() || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() : id_(TheRegistry().Add(this)) {}
Object::~Object() { TheRegistry().Remove(id_); }

Object* Object::Resolve(ObjectId id) { return TheRegistry().Get(id); }
size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
