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

// Share of the pixels that differ by more than `tolerance` on some channel.
double Differing(const engine::Image& a, const engine::Image& b, int tolerance = 24) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.At(x, y).Distance(b.At(x, y)) > tolerance;
  return double(n) / (double(a.Width()) * a.Height());
}

TEST(LevelIcons, EveryMapOfTheBuildHasAPictureOfItsOwnLevel) {
  std::vector<std::string> maps;
  for (const fs::directory_entry& entry : fs::directory_iterator(kContent / "Map")) {
    // Map ids as the level loads them: a number without leading zeros.
    const std::string id = entry.path().stem().string();
    const bool number = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos && (id == "0" || id[0] != '0');
    if (entry.path().extension() == ".json" && number) maps.push_back(id);
  }
  ASSERT_FALSE(maps.empty());
  const levelicons::IconDef size;
  const int corner = int(size.cornerRadius * size.height);
  std::vector<std::pair<std::string, engine::Image>> icons;
  for (const std::string& map : maps) {
    SCOPED_TRACE("map " + map);
    const std::optional<engine::Image> icon = engine::ImageFile::Load((kContent / "LevelIcon" / (map + ".png")).string());
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->Width(), size.width);
    EXPECT_EQ(icon->Height(), size.height);
    // The level over its own backdrop: opaque wherever the rounded corners leave it, and not
    // covered by one shape (the camera looking past the level or into a wall).
    EXPECT_EQ(icon->At(0, 0).a, 0);
    EXPECT_EQ(icon->At(size.width - 1, size.height - 1).a, 0);
    const Coverage c = Measure(*icon);
    const double corners = (4 - 3.14159) * corner * corner / (double(size.width) * size.height);
    EXPECT_GT(c.drawn, 1 - corners - 0.002);
    EXPECT_LT(c.topColour, 0.8);
    icons.emplace_back(map, *icon);
  }
  // Two levels never share a picture: the stage and the landing places tell them apart.
  for (size_t i = 0; i < icons.size(); ++i)
    for (size_t j = i + 1; j < icons.size(); ++j)
      EXPECT_GT(Differing(icons[i].second, icons[j].second), 0.05) << "maps " << icons[i].first << " and " << icons[j].first;
}

TEST(LevelIcons, TheFrameHoldsTheStageAtThePicturesShapeInsideTheView) {
  const engine::Rect view{-24, -10, 28, 60};
  // Wide and tall interests, one at the view's edge, one larger than the view; 6:5 pictures.
  const engine::Rect interests[] = {{-20, -6, 20, 10}, {-20, -6, 4, 16}, {-24, 42, 8, 8}, {-30, -40, 60, 100}};
  for (const engine::Rect& interest : interests) {
    SCOPED_TRACE(testing::Message() << "interest at " << interest.x << ", " << interest.y);
    const engine::Rect f = levelicons::FrameIcon(view, interest, 1.2f);
    EXPECT_NEAR(f.width / f.height, 1.2f, 1e-4);
    EXPECT_LE(f.x, interest.x + 1e-4);
    EXPECT_GE(f.x + f.width, interest.x + interest.width - 1e-4);
    EXPECT_LE(f.y, interest.y + 1e-4);
    EXPECT_GE(f.y + f.height, interest.y + interest.height - 1e-4);
    if (f.width <= view.width) {
      EXPECT_GE(f.x, view.x - 1e-4);
      EXPECT_LE(f.x + f.width, view.x + view.width + 1e-4);
    }
    if (f.height <= view.height) {
      EXPECT_GE(f.y, view.y - 1e-4);
      EXPECT_LE(f.y + f.height, view.y + view.height + 1e-4);
    }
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
