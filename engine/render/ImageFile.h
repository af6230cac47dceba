#pragma once
// Image files on disk, independent of any window: PNG (and whatever else SDL_image reads) and
// SVG at its own size. Works in every run mode, headless included.

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class ImageFile {
 public:
  // Null (and a log line naming the file) when it cannot be read.
  static std::optional<Image> Load(const std::string& path);
  // Writes `image` as PNG, replacing the file; false (and a log line) on failure.
  static bool SavePng(const Image& image, const std::string& path);
};

}  // namespace engine
