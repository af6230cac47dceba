#pragma once
// Records by key over the save store: what the data hub loads at start and writes back.
//
// Load<T>(key) gives the stored record merged into a defaulted one (BaseSaveInfo::Fill); when
// nothing usable is stored it gives the defaults and writes them at once. A stored value that
// does not fit its field (a text where a number belongs) takes the field's default and is
// logged; the rest of the record is kept, a copy of the original is kept aside by the store and
// the repaired record is written at once. A document the game cannot use at all (a player
// without a world) is treated like a damaged file: moved aside and reported by the store, and
// its backup is tried. The key is the record's type name unless the caller names another.
//
// With a writer, Save serialises the record at once and leaves the disk to the writer's thread.

#include <string_view>

#include "engine/save/SaveStore.h"
#include "game/persistence/BaseSaveInfo.h"

namespace engine {
class SaveWriter;
}

namespace game {

class RecordStore {
 public:
  explicit RecordStore(engine::SaveStore& store, engine::SaveWriter* writer = nullptr)
      : store_(store), writer_(writer) {}

  // Reads what the writer has written: pending writes are finished first.
  template <class T>
  T Load(std::string_view key = T::TypeName) {
    Flush();
    T record;
    if (!LoadInto(key, record) || store_.LastLoad().repaired) Save(key, record);
    return record;
  }

  // False (the store logs why) when the record did not reach the disk; with a writer, when it
  // could not be queued.
  template <class T>
  bool Save(std::string_view key, const T& record) {
    return SaveJson(key, record);
  }
  template <class T>
  bool Save(const T& record) {
    return SaveJson(T::TypeName, record);
  }

  // Waits for the writer. True when the newest version of every record is on disk.
  bool Flush();

  engine::SaveStore& Store() { return store_; }
  engine::SaveWriter* Writer() { return writer_; }

 private:
  // True when `record` was filled from a stored document; false leaves it at its defaults.
  bool LoadInto(std::string_view key, BaseSaveInfo& record);
  bool SaveJson(std::string_view key, const BaseSaveInfo& record);

  engine::SaveStore& store_;
  engine::SaveWriter* writer_;
};

}  // namespace game
