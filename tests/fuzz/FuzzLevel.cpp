// Played as a level: the input is a map (PANFLIP_FUZZ_LEVEL_MAP) or a player record
// (PANFLIP_FUZZ_LEVEL_SAVE, read as a start reads it), and a main level is played on it headless:
// the level card closed, a toss, a few seconds of physics. Nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/SaveProblems.h"
#include "sim/LevelSim.h"

namespace {

namespace fs = std::filesystem;

#ifdef PANFLIP_FUZZ_LEVEL_MAP
constexpr int kMap = 990;  // a number no authored map has

// The build's content, linked entry by entry, with Map/ a folder of its own for the fuzzed map.
fs::path Content() {
  static const fs::path content = [] {
    std::string pattern = (fs::temp_directory_path() / "panflip-fuzz-level-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    const fs::path built = PANFLIP_CONTENT_DIR;
    for (const fs::directory_entry& e : fs::directory_iterator(built))
      if (e.path().filename() != "Map") fs::create_directory_symlink(e.path(), root / e.path().filename());
    fs::create_directories(root / "Map");
    for (const fs::directory_entry& e : fs::directory_iterator(built / "Map"))
      fs::create_symlink(e.path(), root / "Map" / e.path().filename());
    return root;
  }();
  return content;
}
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
#ifdef PANFLIP_FUZZ_LEVEL_MAP
  {
    std::ofstream out(Content() / "Map" / (std::to_string(kMap) + ".json"), std::ios::binary | std::ios::trunc);
    out << text;
  }
  sim::LevelSim level({.contentDir = Content().string()});
  game::DataContral::TestLv = kMap;
#else
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  if (stored.is_discarded()) return 0;
  sim::LevelSim level({.contentDir = PANFLIP_CONTENT_DIR});
  // As the store takes a record: what does not fit takes its default; an unusable one is not used.
  game::SaveProblems problems;
  level.playerInfo.FillAt(stored, problems);
  if (level.playerInfo.CheckUsable()) return 0;
#endif
  if (!level.LoadLevel()) return 0;
  level.CloseLevelCard();
  level.RunFor(2);
  level.Tap(0.3);
  level.RunFor(2);
  return 0;
}
