// The map pictures the build writes (LevelIcon/<map>.png), and the build stopping on a broken map.

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ImageFile.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/levelicons/IconCapture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFile;

const fs::path kContent = PANFLIP_CONTENT_DIR;

// The tool sits in the build tree next to the content folder it fills.
const fs::path kTool = kContent.parent_path() / "tools" / "levelicons" / "levelicons";

struct Coverage {
  double drawn = 0;     // share of the pixels with anything drawn (alpha above 0)
  double topColour = 0; // share of the drawn pixels taken by the most common colour
};

Coverage Measure(const engine::Image& image) {
  std::map<uint32_t, int> counts;
  int drawn = 0, top = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const engine::Rgba8 p = image.At(x, y);
      if (p.a == 0) continue;
      ++drawn;
      top = std::max(top, ++counts[uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a]);
    }
  return {double(drawn) / (double(image.Width()) * image.Height()), drawn ? double(top) / drawn : 0};
}

TEST(LevelIcons, EveryMapOfTheBuildHasAPictureAtTheIconSize) {
  std::vector<std::string> maps;
  for (const fs::directory_entry& entry : fs::directory_iterator(kContent / "Map")) {
    // Map ids as the level loads them: a number without leading zeros.
    const std::string id = entry.path().stem().string();
    const bool number = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos && (id == "0" || id[0] != '0');
    if (entry.path().extension() == ".json" && number) maps.push_back(id);
  }
  ASSERT_FALSE(maps.empty());
  const levelicons::IconDef size;
  for (const std::string& map : maps) {
    SCOPED_TRACE("map " + map);
    const std::optional<engine::Image> icon = engine::ImageFile::Load((kContent / "LevelIcon" / (map + ".png")).string());
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->Width(), size.width);
    EXPECT_EQ(icon->Height(), size.height);
    // The map and the pan over nothing: neither empty, nor covered by one shape or a backdrop
    // (the camera looking past the level or into a wall).
    const Coverage c = Measure(*icon);
    EXPECT_GT(c.drawn, 0.05);
    EXPECT_LT(c.drawn, 0.95);
    EXPECT_LT(c.topColour, 0.8);
  }
}

struct ToolRun {
  int status = -1;
  std::string output;
};

ToolRun RunTool(const std::string& arguments) {
  ToolRun run;
  const std::string command = "SDL_VIDEODRIVER=offscreen '" + kTool.string() + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(LevelIcons, ABrokenMapFailsWithALineNamingIt) {
  ASSERT_TRUE(fs::exists(kTool)) << kTool;
  // The built content with a Map folder of its own.
  TempDir content;
  for (const fs::directory_entry& entry : fs::directory_iterator(kContent))
    if (entry.path().filename() != "Map" && entry.path().filename() != "LevelIcon")
      fs::create_directory_symlink(entry.path(), content.path() / entry.path().filename());
  fs::create_directories(content.path() / "Map");
  struct Case {
    const char* file;
    const char* text;
    const char* reported;  // in the map's failure lines; empty: not a map, not reported
  };
  const Case cases[] = {
      {"7.json", R"({"name": "Map_7", "children": [)", "not valid JSON"},
      {"8.json", R"({"name": "Map_8", "children": []})", "cannot be loaded as a map"},
      {"9.json",
       R"({"name": "Map_9", "components": [{"type": "BaseMap", "CamPos": [-10, 20, -10], "CamSize": 30}],
           "children": [{"name": "Plate", "components": [{"type": "SpriteRenderer", "sprite": "Sprite/no_such_plate"}]}]})",
       "Sprite/no_such_plate"},
      {"README.md", "# not a map", ""},
      {"draft.json", "{", ""},
  };
  for (const Case& c : cases) WriteFile(content.path() / "Map" / c.file, c.text);

  const fs::path out = content.path() / "out";
  const ToolRun run = RunTool("--content '" + content.str() + "' --out '" + out.string() + "'");
  EXPECT_EQ(run.status, 1) << run.output;
  for (const Case& c : cases) {
    if (!*c.reported) continue;
    const std::string line = "levelicons: Map/" + fs::path(c.file).stem().string() + ".json: ";
    const size_t at = run.output.find(line);
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string block = run.output.substr(at, run.output.find("levelicons: ", at + 1) - at);
    EXPECT_NE(block.find(c.reported), std::string::npos) << block;
    EXPECT_FALSE(fs::exists(out / (fs::path(c.file).stem().string() + ".png")));
  }
  EXPECT_NE(run.output.find("3 of 3 maps have no icon"), std::string::npos) << run.output;
}

}  // namespace
