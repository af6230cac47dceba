/*
 * Moves images between files and memory through SDL_image. Load converts the decoded surface to
 * packed four-byte RGBA rows, and SavePng lends such rows to a temporary surface for writing. Both
 * log a failure, then return nullopt or false, and free the surfaces they made.
 */
#include "engine/render/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::optional<Image> ImageFile::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warning("image \"" + path + "\" cannot be loaded: " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warning("image \"" + path + "\" cannot be converted: " + SDL_GetError());
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  // Rows are copied singly because a surface's pitch may exceed width * 4: the source steps by
  // pitch, the destination by the packed row.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.Bytes().data() + size_t(y) * rgba->w * 4, static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

bool ImageFile::SavePng(const Image& image, const std::string& path) {
  if (image.Empty()) {
    Log::Warning("image \"" + path + "\" not written: the image is empty");
    return false;
  }
  // The surface borrows the image's memory and does not own it, so freeing it leaves the pixels
  // alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Bytes().data()), image.Width(),
                                                            image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("image \"") + path + "\" not written: " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) Log::Warning("image \"" + path + "\" not written: " + IMG_GetError());
  return ok;
}

}  // namespace engine
