#pragma once
// Records by key over the save store: what the data hub loads at start and writes back.
//
// Load<T>(key) gives the stored record merged into a defaulted one (BaseSaveInfo::Fill); when
// nothing usable is stored it gives the defaults and writes them at once. A stored document that
// does not fit the record (a value of the wrong type, a player without a world) is treated like
// a damaged file: moved aside and reported by the store, and its backup is tried. The key is the
// record's type name unless the caller names another.

#include <string_view>

#include "engine/save/SaveStore.h"
#include "game/persistence/BaseSaveInfo.h"

namespace game {

class RecordStore {
 public:
  explicit RecordStore(engine::SaveStore& store) : store_(store) {}

  template <class T>
  T Load(std::string_view key = T::TypeName) {
    T record;
    if (!LoadInto(key, record)) Save(key, record);
    return record;
  }

  // False (the store logs why) when the record did not reach the disk.
  template <class T>
  bool Save(std::string_view key, const T& record) {
    return SaveJson(key, record);
  }
  template <class T>
  bool Save(const T& record) {
    return SaveJson(T::TypeName, record);
  }

  engine::SaveStore& Store() { return store_; }

 private:
  // True when `record` was filled from a stored document; false leaves it at its defaults.
  bool LoadInto(std::string_view key, BaseSaveInfo& record);
  bool SaveJson(std::string_view key, const BaseSaveInfo& record);

  engine::SaveStore& store_;
};

}  // namespace game
