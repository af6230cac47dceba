// svgpreview: looks at the game's SVG art exactly as the game loads it.
//
//   svgpreview render IN.svg -o OUT.png [--width W] [--height H]
//   svgpreview sheet -o OUT.png [--cell 192] [--cell-height H] [--columns 8] [--no-labels] FILES_OR_FOLDERS...
//   svgpreview slice IN.svg -o OUT.png --border L T R B --size W H [--scale S]
//   svgpreview check FILES_OR_FOLDERS...
//
// Sizes are in pixels; borders are in viewBox units of the SVG (the unit the art guide uses).
// The raster always comes from IMG_LoadSizedSVG_RW, which keeps the aspect ratio: with both a
// width and a height the picture fits inside them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SvgCheck.h"

namespace fs = std::filesystem;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
using Renderer = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using Font = std::unique_ptr<TTF_Font, FontDeleter>;

bool ReadText(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// The game's path: the file's bytes through an SDL stream into IMG_LoadSizedSVG_RW. 0 for a size
// leaves that side free (both 0: the size the file declares).
Surface LoadSvg(const fs::path& path, int width, int height) {
  std::string text;
  if (!ReadText(path, text)) {
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    return nullptr;
  }
  // SDL refuses a memory stream of size 0, and IMG_LoadSizedSVG_RW does not survive a null stream.
  SDL_RWops* rw = text.empty() ? nullptr
                               : SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) {
    std::fprintf(stderr, "%s: empty or unreadable\n", path.c_str());
    return nullptr;
  }
  Surface s(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  if (!s) std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
  return s;
}

// Every .svg under the given files and folders, folders walked recursively, in name order so
// that sheets come out the same every time.
std::vector<fs::path> CollectSvgs(const std::vector<std::string>& inputs) {
  std::vector<fs::path> files;
  for (const auto& input : inputs) {
    const fs::path p(input);
    if (fs::is_directory(p)) {
      std::vector<fs::path> found;
      for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file() && e.path().extension() == ".svg") found.push_back(e.path());
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.push_back(p);
    }
  }
  return files;
}

Surface NewCanvas(int w, int h) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// A software renderer over a surface, as close to the game's own drawing of sprites (textured
// quads, linear filtering, alpha blending) as a tool without a window gets.
Renderer RendererFor(SDL_Surface* canvas) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Renderer r(SDL_CreateSoftwareRenderer(canvas));
  if (r) SDL_SetRenderDrawBlendMode(r.get(), SDL_BLENDMODE_BLEND);
  return r;
}

Texture ToTexture(SDL_Renderer* r, SDL_Surface* s) {
  Texture t(SDL_CreateTextureFromSurface(r, s));
  if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  return t;
}

void Checkerboard(SDL_Renderer* r, int w, int h, int square) {
  for (int y = 0; y < h; y += square)
    for (int x = 0; x < w; x += square) {
      const bool dark = ((x / square) + (y / square)) % 2 != 0;
      SDL_SetRenderDrawColor(r, dark ? 200 : 232, dark ? 200 : 232, dark ? 206 : 236, 255);
      SDL_Rect cell{x, y, square, square};
      SDL_RenderFillRect(r, &cell);
    }
}

bool SavePng(SDL_Surface* s, const std::string& out) {
  if (IMG_SavePNG(s, out.c_str()) != 0) {
    std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

int Render(const std::string& in, const std::string& out, int width, int height) {
  Surface s = LoadSvg(in, width, height);
  if (!s) return 1;
  if (!SavePng(s.get(), out)) return 1;
  std::printf("%s: %dx%d\n", out.c_str(), s->w, s->h);
  return 0;
}

int Sheet(const std::vector<std::string>& inputs, const std::string& out, int cell, int cellHeight,
          int columns, bool labels) {
  if (cellHeight <= 0) cellHeight = cell;
  const std::vector<fs::path> files = CollectSvgs(inputs);
  if (files.empty()) {
    std::fprintf(stderr, "no SVG files given\n");
    return 1;
  }
  Font font;
  if (labels) {
    if (TTF_Init() != 0) return 1;
    font.reset(TTF_OpenFont(PANFLIP_UI_FONT, std::max(10, cell / 14)));
    if (!font) std::fprintf(stderr, "labels off: %s\n", TTF_GetError());
  }
  const int labelHeight = font ? TTF_FontLineSkip(font.get()) + 2 : 0;
  const int pad = std::max(4, cell / 24);
  const int cellW = cell + 2 * pad;
  const int cellH = cellHeight + 2 * pad + labelHeight;
  columns = std::max(1, std::min(columns, static_cast<int>(files.size())));
  const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
  Surface canvas = NewCanvas(cellW * columns, cellH * rows);
  Renderer r = RendererFor(canvas.get());
  if (!canvas || !r) return 1;
  Checkerboard(r.get(), canvas->w, canvas->h, std::max(8, cell / 12));

  int failures = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int cx = static_cast<int>(i) % columns * cellW;
    const int cy = static_cast<int>(i) / columns * cellH;
    SDL_SetRenderDrawColor(r.get(), 150, 140, 130, 255);
    SDL_Rect frame{cx, cy, cellW, cellH};
    SDL_RenderDrawRect(r.get(), &frame);
    Surface s = LoadSvg(files[i], cell, cellHeight);
    if (s) {
      Texture t = ToTexture(r.get(), s.get());
      SDL_Rect dst{cx + pad + (cell - s->w) / 2, cy + pad + (cellHeight - s->h) / 2, s->w, s->h};
      SDL_RenderCopy(r.get(), t.get(), nullptr, &dst);
    } else {
      ++failures;
      SDL_SetRenderDrawColor(r.get(), 220, 40, 40, 255);
      SDL_RenderDrawLine(r.get(), cx + pad, cy + pad, cx + pad + cell, cy + pad + cellHeight);
      SDL_RenderDrawLine(r.get(), cx + pad + cell, cy + pad, cx + pad, cy + pad + cellHeight);
    }
    if (font) {
      Surface text(TTF_RenderUTF8_Blended(font.get(), files[i].stem().c_str(),
                                          SDL_Color{40, 30, 25, 255}));
      if (text) {
        Texture t = ToTexture(r.get(), text.get());
        const int w = std::min(text->w, cellW - 4);
        SDL_Rect src{0, 0, w, text->h};
        SDL_Rect dst{cx + (cellW - w) / 2, cy + cellH - labelHeight, w, text->h};
        SDL_RenderCopy(r.get(), t.get(), &src, &dst);
      }
    }
  }
  SDL_RenderPresent(r.get());
  if (!SavePng(canvas.get(), out)) return 1;
  std::printf("%s: %zu files, %d failed to load\n", out.c_str(), files.size(), failures);
  return failures == 0 ? 0 : 1;
}

// Draws the file 9-sliced into a width x height frame, the way a sliced UI image is drawn: the
// corners stay as they are, the edges stretch along one axis, the centre along both.
int Slice(const std::string& in, const std::string& out, const std::vector<float>& border,
          int width, int height, float scale) {
  std::string text;
  if (!ReadText(in, text)) return 1;
  const svgpreview::SvgFacts facts = svgpreview::CheckSvgText(text);
  if (!(facts.viewBoxWidth > 0)) {
    std::fprintf(stderr, "%s: no viewBox to measure the borders in\n", in.c_str());
    return 1;
  }
  const int rasterW = static_cast<int>(facts.viewBoxWidth * scale + 0.5f);
  Surface s = LoadSvg(in, rasterW, 0);
  if (!s) return 1;
  const float px = static_cast<float>(s->w) / facts.viewBoxWidth;  // raster px per viewBox unit
  const int l = static_cast<int>(border[0] * px + 0.5f), t = static_cast<int>(border[1] * px + 0.5f);
  const int rr = static_cast<int>(border[2] * px + 0.5f), b = static_cast<int>(border[3] * px + 0.5f);
  if (l + rr > s->w || t + b > s->h || l + rr > width || t + b > height) {
    std::fprintf(stderr, "%s: borders larger than the picture or the frame\n", in.c_str());
    return 1;
  }
  const int margin = 16;
  Surface canvas = NewCanvas(width + 2 * margin, height + 2 * margin);
  Renderer r = RendererFor(canvas.get());
  if (!canvas || !r) return 1;
  Checkerboard(r.get(), canvas->w, canvas->h, 16);
  Texture tex = ToTexture(r.get(), s.get());
  const int sx[4] = {0, l, s->w - rr, s->w};
  const int sy[4] = {0, t, s->h - b, s->h};
  const int dx[4] = {margin, margin + l, margin + width - rr, margin + width};
  const int dy[4] = {margin, margin + t, margin + height - b, margin + height};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      SDL_Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0)
        SDL_RenderCopy(r.get(), tex.get(), &src, &dst);
    }
  SDL_RenderPresent(r.get());
  if (!SavePng(canvas.get(), out)) return 1;
  std::printf("%s: %dx%d frame from a %dx%d raster\n", out.c_str(), width, height, s->w, s->h);
  return 0;
}

// Text checks plus a real load: the file must rasterise to the declared size and draw something.
int Check(const std::vector<std::string>& inputs) {
  const std::vector<fs::path> files = CollectSvgs(inputs);
  int passed = 0, failed = 0;
  for (const auto& file : files) {
    std::string text;
    std::vector<std::string> problems;
    if (!ReadText(file, text)) {
      problems.push_back("cannot read");
    } else {
      problems = svgpreview::CheckSvgText(text).problems;
      Surface s = LoadSvg(file, 0, 0);
      if (!s) {
        problems.push_back("the loader rejects it");
      } else {
        SDL_LockSurface(s.get());
        bool drawn = false;
        for (int y = 0; y < s->h && !drawn; ++y) {
          const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
          for (int x = 0; x < s->w && !drawn; ++x) drawn = row[x * 4 + 3] != 0;
        }
        SDL_UnlockSurface(s.get());
        if (!drawn) problems.push_back("rasterises to a fully transparent picture");
      }
    }
    if (problems.empty()) {
      ++passed;
    } else {
      ++failed;
      for (const auto& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
    }
  }
  std::printf("svg: %d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Rasterise the game's SVG art with the game's own loader"};
  app.require_subcommand(1);

  std::string in, out;
  int width = 0, height = 0;
  auto* render = app.add_subcommand("render", "one SVG to one PNG");
  render->add_option("input", in, "SVG file")->required();
  render->add_option("-o,--output", out, "PNG file")->required();
  render->add_option("--width", width, "width in px (0: free)");
  render->add_option("--height", height, "height in px (0: free)");

  std::vector<std::string> inputs;
  int cell = 192, cellHeight = 0, columns = 8;
  bool noLabels = false;
  auto* sheet = app.add_subcommand("sheet", "many SVGs on one checkerboard PNG");
  sheet->add_option("inputs", inputs, "SVG files or folders")->required();
  sheet->add_option("-o,--output", out, "PNG file")->required();
  sheet->add_option("--cell", cell, "cell size in px")->check(CLI::Range(16, 2048));
  sheet->add_option("--cell-height", cellHeight, "cell height in px (default: square cells)")
      ->check(CLI::Range(0, 2048));
  sheet->add_option("--columns", columns, "cells per row")->check(CLI::Range(1, 64));
  sheet->add_flag("--no-labels", noLabels, "leave out the file names");

  std::vector<float> border;
  std::vector<int> size;
  float scale = 1.0f;
  auto* slice = app.add_subcommand("slice", "preview an SVG drawn 9-sliced into a frame");
  slice->add_option("input", in, "SVG file")->required();
  slice->add_option("-o,--output", out, "PNG file")->required();
  slice->add_option("--border", border, "left top right bottom, in viewBox units")
      ->expected(4)->required();
  slice->add_option("--size", size, "frame width and height in px")->expected(2)->required();
  slice->add_option("--scale", scale, "raster px per viewBox unit")->check(CLI::Range(0.05, 16.0));

  auto* check = app.add_subcommand("check", "verify the files load and use only supported SVG");
  check->add_option("inputs", inputs, "SVG files or folders")->required();

  CLI11_PARSE(app, argc, argv);

  // No window is opened; the software renderer draws into surfaces.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  int rc = 1;
  if (*render) rc = Render(in, out, width, height);
  if (*sheet) rc = Sheet(inputs, out, cell, cellHeight, columns, !noLabels);
  if (*slice) rc = Slice(in, out, border, size[0], size[1], scale);
  if (*check) rc = Check(inputs);
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
  return rc;
}
