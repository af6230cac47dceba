#pragma once
// The map pictures of the level list and the challenge cards ("LevelIcon/<map>"), taken from the
// maps themselves: each map is loaded in a headless level of the real content, left to settle,
// and the level's show camera (the one the finish screen photographs) is drawn offscreen.
//
// What the picture shows: the level as the player meets it, at rest: the kitchen backdrop
// behind it, the camera's own background colour, the map and the pan. At row size the
// backdrop and the map's colours (tiles, shelves, dark gaps, fans) are what tells one level
// from the next; bare geometry on nothing read as a wireframe. The tentacle and the piece it
// holds are left out: they hang at the top of the view where they would be cut, and hide the
// landing places. The corners are rounded off (transparent) so that the picture sits inside the
// list's rounded cards; a locked level draws the same picture black under its padlock.
//
// Framing: the show camera is aimed for the picture (the level is thrown away afterwards, so the
// finish screen's framing is not touched, and a map's ScreenshotPosOffset moves only that one).
// It frames the stage and the landing places, the pan and the parts of the map the meat can meet,
// within the main camera's view as the player sees it on a phone (see FrameIcon); the show
// camera's own framing, centred on the map's root, would cut the pan in half on most maps.
//
// Size: 480 × 400, 6:5 like the level list's picture slot (226 × 190) and close to the challenge
// cards' (600 × 480 daily, 256 × 236 king), so that preserve-aspect fitting leaves hardly any
// band; sharp on the daily card at the phone's full size. Drawn at twice the size and averaged
// down, which smooths the polygon edges the software renderer draws without anti-aliasing.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {
class Renderer;
}

namespace levelicons {

struct IconDef {
  int width = 480;        // pixels of the written picture
  int height = 400;
  int supersample = 2;    // drawn at this many times the size, then averaged down; 1 = as drawn
  int settleFrames = 20;  // frames of the level run before the picture (60 per second)
  float cornerRadius = 0.08f;  // of the picture's height; 0 = square corners
};

struct MapFile {
  int id = 0;
  std::filesystem::path file;
};

// The maps of a content folder: every Map/<id>.json whose name is a map id (a number written
// without leading zeros), in increasing id. Other files (the README, drafts under other names)
// are not maps of the game: the level loads "Map/" + a number only.
std::vector<MapFile> FindMaps(const std::filesystem::path& contentDir);

struct CaptureResult {
  engine::Image image;  // empty on failure
  std::string error;    // why the map gave no picture, naming its file
  bool ok() const { return !image.Empty(); }
};

// Loads map `id` in a fresh level of `contentDir` and draws its show camera. `renderer` must be
// able to draw (an offscreen window's); it serves one capture after the other. A map during whose
// load or drawing anything logs an error (content errors, sprites that do not exist) fails as
// well, with those lines: the game would play it with parts missing.
CaptureResult CaptureMap(const std::filesystem::path& contentDir, int id, engine::Renderer& renderer,
                         const IconDef& def = {});

// The world rectangle the picture shows: `interest` (the pan and the parts of the map the meat
// can meet) with a margin, widened or heightened to `aspect` (width / height) around its centre,
// and moved inside `view` on each axis where it fits.
engine::Rect FrameIcon(const engine::Rect& view, const engine::Rect& interest, float aspect);

// Averages each `factor` × `factor` block of `image` into one pixel. `image` holds premultiplied
// colour (what a target cleared to transparent black holds after blending); the result has
// straight alpha, as PNG files store it.
engine::Image Downsample(const engine::Image& image, int factor);

// Makes the corners of `image` transparent outside quarter circles of `radius` pixels, with a
// one-pixel soft edge; straight alpha.
void RoundCorners(engine::Image& image, float radius);

}  // namespace levelicons
