#include "tools/levelicons/IconCapture.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RendererComponent.h"
#include "engine/scene/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/level/BaseHand.h"
#include "game/level/BaseMap.h"
#include "game/level/CameraControl.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/level/Pot.h"
#include "game/persistence/DataContral.h"
#include "sim/LevelSim.h"

namespace levelicons {

namespace fs = std::filesystem;

namespace {

// The screen the level runs on while it settles: a portrait phone at half the UI's reference
// size, as in play. Only the main camera's view depends on it, not the picture.
constexpr engine::Vec2 kScreen{540, 1170};
// Map parts at least this share of the view's height tall (side walls, tall cupboards) frame
// the whole level and do not pull the picture's band towards them.
constexpr float kTallShare = 0.6f;
// World units kept around the pan and the props.
constexpr float kMargin = 2;

std::optional<engine::Rect> Clip(const engine::Bounds& b, const engine::Rect& view) {
  const float x0 = std::max(b.min().x, view.x), x1 = std::min(b.max().x, view.x + view.width);
  const float y0 = std::max(b.min().y, view.y), y1 = std::min(b.max().y, view.y + view.height);
  if (x0 > x1 || y0 > y1) return std::nullopt;
  return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

void Encapsulate(std::optional<engine::Rect>& into, const engine::Rect& r) {
  if (!into) {
    into = r;
    return;
  }
  const float x0 = std::min(into->x, r.x), y0 = std::min(into->y, r.y);
  const float x1 = std::max(into->x + into->width, r.x + r.width), y1 = std::max(into->y + into->height, r.y + r.height);
  into = engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// What the renderers under `root` draw inside `view`. `solidOnly` keeps the parts the meat can
// meet (those with a collider: the stage, the landing places, fans and their triggers), not
// the decoration around them (pennants, herbs); `skipTall` leaves out the parts that run
// (nearly) the view's whole height.
void AddDrawn(const engine::GameObject& root, const engine::Rect& view, bool solidOnly, bool skipTall,
              std::optional<engine::Rect>& into) {
  std::vector<engine::RendererComponent*> renderers;
  root.GetComponentsInChildren(renderers);
  for (const engine::RendererComponent* r : renderers) {
    if (!r->enabled()) continue;
    if (solidOnly && !r->gameObject().GetComponent<engine::Collider2D>()) continue;
    const std::optional<engine::Bounds> b = r->bounds();
    const std::optional<engine::Rect> seen = b ? Clip(*b, view) : std::nullopt;
    if (!seen || (skipTall && seen->height >= kTallShare * view.height)) continue;
    Encapsulate(into, *seen);
  }
}

// Map ids as the level asks for them ("Map/" + the number): "7", never "07".
bool ParseId(const std::string& stem, int& id) {
  const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
  return ec == std::errc{} && end == stem.data() + stem.size() && id >= 0 && std::to_string(id) == stem;
}

constexpr const char* kErrors = "errors while building or drawing it:";

bool Errors(const engine::LogCapture& log) {
  for (const engine::LogLine& line : log.Lines())
    if (line.level == engine::LogLevel::Error) return true;
  return false;
}

// Keeps the render system pointed at `renderer` for one capture, whatever way it ends.
class AttachedRenderer {
 public:
  explicit AttachedRenderer(engine::Renderer& renderer) {
    engine::RenderSystem::Get().SetRenderer(&renderer);
    engine::RenderSystem::Get().SetScreenSize(kScreen);
    engine::UISystem::Get().SetScreenSize(kScreen);
  }
  ~AttachedRenderer() { engine::RenderSystem::Get().SetRenderer(nullptr); }
  AttachedRenderer(const AttachedRenderer&) = delete;
  AttachedRenderer& operator=(const AttachedRenderer&) = delete;
};

}  // namespace

std::vector<MapFile> FindMaps(const fs::path& contentDir) {
  std::vector<MapFile> maps;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(contentDir / "Map", ec)) {
    if (entry.path().extension() != ".json" || !entry.is_regular_file(ec)) continue;
    int id = 0;
    if (ParseId(entry.path().stem().string(), id)) maps.push_back({id, entry.path()});
  }
  std::sort(maps.begin(), maps.end(), [](const MapFile& a, const MapFile& b) { return a.id < b.id; });
  return maps;
}

CaptureResult CaptureMap(const fs::path& contentDir, int id, engine::Renderer& renderer, const IconDef& def) {
  CaptureResult result;
  const std::string file = "Map/" + std::to_string(id) + ".json";
  // Everything the level reports while the map is built and drawn: content errors in the map,
  // sprites it names that do not exist, ...
  engine::LogCapture log;
  auto fail = [&](const std::string& why) {
    result.image = {};
    result.error = file + ": " + why;
    for (const engine::LogLine& line : log.Lines())
      if (line.level == engine::LogLevel::Error) result.error += "\n  " + line.text;
    return result;
  };
  if (def.width <= 0 || def.height <= 0 || def.supersample < 1) return fail("the picture size must be positive");

  sim::LevelSim run({.contentDir = contentDir.string()});
  AttachedRenderer attached(renderer);
  std::string error;
  if (!run.StartModels(&error)) return fail("the level cannot start: " + error);
  game::DataContral::TestLv = id;
  if (!run.LoadLevel(game::LevelType::Main, &error)) return fail("the level cannot be loaded: " + error);
  if (!run.control().Map) return fail("cannot be loaded as a map (a JSON prefab with a BaseMap on its root)");
  // A map the game would play with parts missing gets no picture either: the build stops on it.
  // Most show in the first frame (which draws); the rest once the picture is drawn.
  if (Errors(log)) return fail(kErrors);
  game::CameraControl* cams = game::CameraControl::Inst;
  engine::Camera* show = cams ? cams->ShowCam.Get() : nullptr;
  engine::Camera* play = cams ? cams->Cam.Get() : nullptr;
  if (!show || !play) return fail("the level scene has no camera rig with \"MoveRoot/Main Camera\" and \"MoveRoot/ShowCamera\"");

  // The level card is never closed: no piece is delivered, the pan stays at rest and props
  // that move by themselves have a moment to come to rest.
  run.Step(def.settleFrames);
  if (game::BaseHand* hand = run.control().Hand.Get()) {
    if (game::Meat* piece = hand->CurrrentMeat.Get()) piece->gameObject().SetActive(false);
    hand->gameObject().SetActive(false);
  }

  const engine::Rect view = play->ViewRect(kScreen);
  std::optional<engine::Rect> interest;
  if (game::Pot* pan = run.control().pot.Get()) AddDrawn(pan->gameObject(), view, false, false, interest);
  AddDrawn(run.control().Map->gameObject(), view, true, true, interest);
  const float aspect = float(def.width) / float(def.height);
  const engine::Rect frame = FrameIcon(view, interest.value_or(view), aspect);
  show->transform().SetPosition(engine::Vec3(frame.Center(), show->transform().position().z));
  show->SetOrthographicSize(frame.height / 2);

  // The level's own colours: the kitchen layers follow the main camera, which the picture's
  // frame lies within, and where they leave sky the show camera clears to the colour the player
  // sees behind the level.
  show->SetBackgroundColor(play->backgroundColor());
  show->SetClearFlags(engine::CameraClearFlags::SolidColor);

  const int k = def.supersample;
  engine::Image drawn = show->RenderToImage(def.width * k, def.height * k);
  if (drawn.Empty()) return fail("the show camera could not be drawn");
  if (Errors(log)) return fail(kErrors);
  result.image = Downsample(drawn, k);
  RoundCorners(result.image, def.cornerRadius * float(def.height));
  return result;
}

engine::Rect FrameIcon(const engine::Rect& view, const engine::Rect& interest, float aspect) {
  float width = interest.width + 2 * kMargin, height = interest.height + 2 * kMargin;
  if (width < height * aspect) width = height * aspect;
  else height = width / aspect;
  // Centred on the interest, then pushed back inside the view on each axis where it fits.
  const engine::Vec2 centre = interest.Center();
  float x = centre.x - width / 2, y = centre.y - height / 2;
  if (width <= view.width) x = std::clamp(x, view.x, view.x + view.width - width);
  if (height <= view.height) y = std::clamp(y, view.y, view.y + view.height - height);
  return {x, y, width, height};
}

engine::Image Downsample(const engine::Image& image, int factor) {
  factor = std::max(1, factor);
  const int w = image.Width() / factor, h = image.Height() / factor;
  engine::Image out(w, h);
  const int n = factor * factor;
  const std::vector<uint8_t>& src = image.Bytes();
  std::vector<uint8_t>& dst = out.Bytes();
  const size_t stride = size_t(image.Width()) * 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        const uint8_t* p = &src[size_t(y * factor + dy) * stride + size_t(x * factor) * 4];
        for (int dx = 0; dx < factor * 4; ++dx) sum[dx & 3] += p[dx];
      }
      // The sums are premultiplied colour; a pixel's colour is its sum over its coverage.
      uint8_t* q = &dst[(size_t(y) * size_t(w) + size_t(x)) * 4];
      const int alpha = sum[3];
      q[3] = uint8_t((alpha + n / 2) / n);
      for (int c = 0; c < 3; ++c) q[c] = alpha == 0 ? 0 : uint8_t(std::min(255, (sum[c] * 255 + alpha / 2) / alpha));
    }
  }
  return out;
}

void RoundCorners(engine::Image& image, float radius) {
  if (radius <= 0) return;
  const int w = image.Width(), h = image.Height();
  const int r = std::min({int(std::ceil(radius)), w / 2, h / 2});
  for (int y = 0; y < h; ++y) {
    const int dyEdge = std::min(y, h - 1 - y);
    if (dyEdge >= r) continue;
    for (int x = 0; x < w; ++x) {
      const int dxEdge = std::min(x, w - 1 - x);
      if (dxEdge >= r) continue;
      // Distance of the pixel's centre from the corner circle's centre, in pixels.
      const float dx = radius - (float(dxEdge) + 0.5f), dy = radius - (float(dyEdge) + 0.5f);
      const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      engine::Rgba8 p = image.At(x, y);
      p.a = uint8_t(std::lround(p.a * coverage));
      image.Set(x, y, p);
    }
  }
}

}  // namespace levelicons
