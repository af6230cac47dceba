// levelicons: writes the picture of every map of a built content folder, as the level list and
// the challenge cards show them ("LevelIcon/<map>").
//
//   levelicons --content build/x/content                 every Map/<id>.json → LevelIcon/<id>.png
//   levelicons --content ... --out /tmp/icons --map 7    map 7 only, into another folder
//
// Runs without a display (SDL's offscreen video driver). Exit status 1 when any map fails, after
// trying all of them: each failure is one line naming the map's file, so a broken map stops the
// build with the reason.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "tools/levelicons/IconCapture.h"

namespace fs = std::filesystem;

namespace {

// Written beside its final name and renamed over it, so that an interrupted build never leaves
// a truncated picture for the game to load.
bool WriteIcon(const engine::Image& image, const fs::path& file, std::string& error) {
  const fs::path partial = file.string() + ".part";
  if (!engine::ImageFile::SavePng(image, partial.string())) {
    error = "cannot write " + partial.string();
    return false;
  }
  std::error_code ec;
  fs::rename(partial, file, ec);
  if (ec) {
    fs::remove(partial, ec);
    error = "cannot write " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Writes the level icons of Pan Flip: a picture of every map, taken with the level's show camera."};
  std::string content;
  std::string out;
  std::vector<int> only;
  levelicons::IconDef def;
  bool verbose = false;
  cli.add_option("--content", content, "built content folder (with Map/ and ExcleData/)")->required();
  cli.add_option("--out", out, "folder for <map>.png (default: <content>/LevelIcon)");
  cli.add_option("--map", only, "only these map ids");
  cli.add_option("--width", def.width, "picture width in pixels")->check(CLI::PositiveNumber);
  cli.add_option("--height", def.height, "picture height in pixels")->check(CLI::PositiveNumber);
  cli.add_flag("--verbose", verbose, "keep the game's log lines");
  CLI11_PARSE(cli, argc, argv);
  // The errors of a map are part of its failure line.
  if (!verbose) engine::Log::SetConsoleEnabled(false);
  const fs::path outDir = out.empty() ? fs::path(content) / "LevelIcon" : fs::path(out);

  std::vector<levelicons::MapFile> maps = levelicons::FindMaps(content);
  int failed = 0;
  if (!only.empty()) {
    for (int id : only)
      if (std::none_of(maps.begin(), maps.end(), [id](const levelicons::MapFile& m) { return m.id == id; })) {
        std::cerr << "levelicons: Map/" << id << ".json: not in " << content << "\n";
        ++failed;
      }
    std::erase_if(maps, [&](const levelicons::MapFile& m) { return std::find(only.begin(), only.end(), m.id) == only.end(); });
  }
  if (failed) return 1;
  if (maps.empty()) {
    std::cerr << "levelicons: no maps (Map/<id>.json) in " << content << "\n";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "levelicons: cannot create " << outDir.string() << ": " << ec.message() << "\n";
    return 1;
  }

  auto platform = engine::Platform::Create({.mode = engine::RunMode::Offscreen, .width = 64, .height = 64});
  std::unique_ptr<engine::Renderer> renderer = platform ? engine::Renderer::Create(*platform) : nullptr;
  if (!renderer || !renderer->CanDraw()) {
    std::cerr << "levelicons: no offscreen renderer on this machine (SDL's offscreen video driver; --verbose tells why)\n";
    return 1;
  }

  for (const levelicons::MapFile& map : maps) {
    levelicons::CaptureResult shot = levelicons::CaptureMap(content, map.id, *renderer, def);
    std::string error = shot.error;
    if (shot.ok() && WriteIcon(shot.image, outDir / (std::to_string(map.id) + ".png"), error)) continue;
    std::cerr << "levelicons: " << error << "\n";
    ++failed;
  }
  if (failed) {
    std::cerr << "levelicons: " << failed << " of " << maps.size() << " maps have no icon\n";
    return 1;
  }
  std::cout << "levelicons: " << maps.size() << " icons in " << outDir.string() << "\n";
  return 0;
}
