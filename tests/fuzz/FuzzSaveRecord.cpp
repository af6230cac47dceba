// Save records: a stored document read through the save store into both records (set aside,
// salvaged or taken), then written back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "panflip-fuzz-save-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return folder;
}

template <class Record>
void LoadAndSave(game::RecordStore& records, const uint8_t* data, size_t size) {
  {
    std::ofstream out(Folder() / (std::string(Record::TypeName) + ".json"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Record record = records.Load<Record>();
  records.Save(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  engine::SaveStore store(Folder());
  game::RecordStore records(store);
  LoadAndSave<game::PlayerInfo>(records, data, size);
  LoadAndSave<game::GameInfo>(records, data, size);
  return 0;
}
