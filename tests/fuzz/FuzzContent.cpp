// Authored content played by the engine: the input is one JSON file of PANFLIP_FUZZ_FOLDER (maps,
// UI layouts, scenes or pool prefabs), laid into a copy of the build's content and instantiated
// (a scene: loaded) in a fresh engine, which then runs a few frames. Errors are content errors
// in the log; nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/config/GameConfigurationsDecoder.h"
#include "game/core/GameRegistry.h"
#include "game/persistence/DataContral.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kFolder = PANFLIP_FUZZ_FOLDER;

// The build's content, linked entry by entry, with the fuzzed folder's files linked one level
// deeper so that Fuzz.json can be written beside them.
fs::path Content() {
  static const fs::path content = [] {
    std::string pattern = (fs::temp_directory_path() / "panflip-fuzz-content-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    const fs::path built = PANFLIP_CONTENT_DIR;
    for (const fs::directory_entry& e : fs::directory_iterator(built))
      if (e.path().filename() != kFolder) fs::create_directory_symlink(e.path(), root / e.path().filename());
    fs::create_directories(root / kFolder);
    if (fs::exists(built / kFolder))
      for (const fs::directory_entry& e : fs::directory_iterator(built / kFolder))
        fs::create_symlink(e.path(), root / kFolder / e.path().filename());
    return root;
  }();
  return content;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  // Components read the tables the boot would have loaded.
  auto config = game::GameConfigurationsDecoder::LoadFile(fs::path(PANFLIP_CONTENT_DIR) /
                                                          "ExcleData/GameConfigurations.bytes");
  if (config) game::DataContral::SetExcleData(std::move(config.tables));
  Content();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(Content() / kFolder / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto clock = std::make_unique<engine::ManualClock>();
  engine::ManualClock* manual = clock.get();
  auto engine = std::make_unique<engine::Engine>(
      engine::EngineDef{.clock = std::move(clock), .seed = 1, .contentDir = Content().string()});
  game::RegisterGameComponents(engine->registry());
  if (std::string(kFolder) == "Scenes") {
    engine->scenes().LoadSceneNow("Fuzz");
  } else {
    engine->resources().Instantiate(std::string(kFolder) + "/Fuzz");
  }
  engine::HeadlessDriver driver(*engine, 50, manual);
  driver.Step(3);
  engine.reset();
  return 0;
}
