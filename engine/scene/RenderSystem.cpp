#include "engine/scene/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RendererComponent.h"
#include "engine/scene/SortingLayers.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Appends the enabled renderers of the active objects under `object`, parents before children.
void Collect(const GameObject& object, std::vector<RendererComponent*>& out) {
  // An inactive or dying object ends the walk here, so its whole subtree is left out as well.
  if (!object.activeInHierarchy() || object.IsDestroying()) return;
  for (const auto& c : object.components()) {
    auto* r = dynamic_cast<RendererComponent*>(c.get());
    if (r && r->enabled() && !r->IsDestroying()) out.push_back(r);
  }
  for (int i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), out);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), layers_(engine.Subsystem<SortingLayers>()), screen_(Camera::kDefaultScreenSize) {}

RenderSystem::~RenderSystem() { SetRenderer(nullptr); }

RenderSystem& RenderSystem::Get() { return Engine::Current().Subsystem<RenderSystem>(); }

void RenderSystem::SetRenderer(Renderer* renderer) {
  if (renderer == renderer_) return;
  // FindSubsystem may yield null, so a UI that does not exist is simply passed over. A UI drawing
  // with some other renderer keeps it; only one that shares the outgoing renderer follows the
  // change, including to null.
  UISystem* ui = engine_.FindSubsystem<UISystem>();
  if (ui && ui->renderer() == renderer_ && renderer_) ui->SetRenderer(renderer);
  renderer_ = renderer;
  if (canDraw()) screen_ = renderer_->CanvasSize();
}

bool RenderSystem::canDraw() const { return renderer_ && renderer_->CanDraw(); }

void RenderSystem::SetScreenSize(Vec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) {
    Log::Error("RenderSystem::SetScreenSize: a screen needs a positive width and height");
    return;
  }
  // screenSet_ stays true from here on and lets PollInput pass the size to the UI in runs that
  // cannot draw. Where drawing works, the next PollInput replaces this size with the canvas size.
  screen_ = pixels;
  screenSet_ = true;
}

int RenderSystem::AddOverlayPass(OverlayPass pass, int order) {
  const int id = nextOverlayId_++;
  // A pass added by a pass joins from the next frame on.
  if (drawing_) {
    addedWhileDrawing_.push_back(Overlay{id, order, std::move(pass)});
    return id;
  }
  InsertOverlay(Overlay{id, order, std::move(pass)});
  return id;
}

void RenderSystem::InsertOverlay(Overlay overlay) {
  // After every pass of a lower or equal order: equal orders keep the order they were added in.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), overlay.order,
                             [](int o, const Overlay& other) { return o < other.order; });
  // With orders 0, 5, 5 in the list, a new 5 goes in at index 3 and a new 0 at index 1.
  overlays_.insert(at, std::move(overlay));
}

void RenderSystem::RemoveOverlayPass(int id) {
  // While the passes run an entry is only emptied, and swept afterwards.
  for (Overlay& o : overlays_)
    if (o.id == id) o.pass = nullptr;
  // A pass added and removed within the same frame never runs. Unknown ids match nothing and are
  // ignored.
  std::erase_if(addedWhileDrawing_, [&](const Overlay& o) { return o.id == id; });
  if (!drawing_) std::erase_if(overlays_, [](const Overlay& o) { return !o.pass; });
}

// =============================================================================================
// Frames

void RenderSystem::PollInput() {
  UISystem* ui = engine_.FindSubsystem<UISystem>();
  // The UI measures text and sprites with our renderer between frames too.
  if (ui && renderer_ && !ui->renderer()) ui->SetRenderer(renderer_);
  if (canDraw()) {
    screen_ = renderer_->CanvasSize();
    return;
  }
  // Runs that cannot draw lay the UI out against the screen set for the cameras.
  if (ui && screenSet_ && ui->screenSize() != screen_) ui->SetScreenSize(screen_);
}

// Cameras drawing into textures are passed over, as the first fill does not touch their surface.
// With a texture camera at depth -1 and clearing screen cameras at 0 and 1, the camera at 0 gives
// the colour and skips its own clear; the one at 1 still clears.
Color RenderSystem::TakeOverFirstClear() {
  SortedCameras(cameraScratch_);
  skipClear_ = {};
  for (const Camera* c : cameraScratch_) {
    if (c->targetTexture().IsValid()) continue;
    // The surface is filled anyway when the frame begins: a fill of 2.5 MB saved at phone size.
    if (c->clearFlags() != CameraClearFlags::SolidColor) break;
    skipClear_ = c->Id();
    return c->backgroundColor();
  }
  return Color::Black();
}

void RenderSystem::Render() {
  if (!canDraw()) return;
  renderer_->BeginFrame(TakeOverFirstClear());
  DrawAll(*renderer_);
  skipClear_ = {};
  renderer_->EndFrame();
}

void RenderSystem::DrawAll(Renderer& renderer) {
  if (drawing_) {
    Log::Error("RenderSystem: a frame was asked for while one is being drawn");
    return;
  }
  drawing_ = true;
  stats_ = {};
  CollectRenderers();
  stats_.renderers = static_cast<int>(items_.size());

  // Canvases do not need anyone to have asked for the UI system first.
  UISystem& ui = engine_.Subsystem<UISystem>();
  // An opaque full-screen panel (the loading screen) hides the world: its cameras are not drawn.
  const bool uiCovers = ui.PrepareDraw(renderer);

  SortedCameras(cameraScratch_);
  // Cameras drawing into textures first, so that anything showing those textures is current.
  std::stable_partition(cameraScratch_.begin(), cameraScratch_.end(),
                        [](const Camera* c) { return c->targetTexture().IsValid(); });
  for (Camera* camera : cameraScratch_) {
    const TextureId target = camera->targetTexture();
    if (!target.IsValid() && uiCovers) continue;
    // A target its owner has released leaves the camera nothing to draw into.
    if (target.IsValid() && renderer.TextureSize(target) == Vec2{}) continue;
    if (target.IsValid()) renderer.PushTarget(target);
    DrawCamera(renderer, *camera, renderer.CanvasSize());
    if (target.IsValid()) renderer.PopTarget();
    ++stats_.cameras;
  }

  ui.Draw(renderer);

  for (size_t i = 0; i < overlays_.size(); ++i)
    if (overlays_[i].pass) overlays_[i].pass(renderer);
  drawing_ = false;
  std::erase_if(overlays_, [](const Overlay& o) { return !o.pass; });
  for (Overlay& o : addedWhileDrawing_) InsertOverlay(std::move(o));
  addedWhileDrawing_.clear();
}

bool RenderSystem::RenderCamera(Camera& camera, TextureId target) {
  if (!canDraw()) return false;
  // From inside a frame (an overlay pass) the renderers collected for it are still current.
  if (!drawing_) CollectRenderers();
  // Set aside so that this camera fills its surface even when it is the one whose clear the frame
  // took over. Restoring it afterwards keeps the rest of a running frame unchanged.
  const ObjectId skipped = skipClear_;
  skipClear_ = {};
  if (target.IsValid()) renderer_->PushTarget(target);
  DrawCamera(*renderer_, camera, renderer_->CanvasSize());
  if (target.IsValid()) renderer_->PopTarget();
  skipClear_ = skipped;
  return true;
}

Image RenderSystem::RenderFrameToImage() {
  if (!canDraw()) return {};
  if (drawing_) {
    Log::Error("RenderSystem: a screenshot cannot be taken from inside a frame");
    return {};
  }
  const Vec2 size = renderer_->CanvasSize();
  const TextureId target = renderer_->CreateRenderTarget(int(size.x), int(size.y));
  if (!target.IsValid()) return {};
  renderer_->PushTarget(target);
  // Stands in for the fill that BeginFrame does in Render; without it the camera named in
  // skipClear_ would draw over an unfilled target.
  renderer_->Clear(TakeOverFirstClear());
  DrawAll(*renderer_);
  skipClear_ = {};
  // The target is popped before it is read back, and released only once its pixels are in the
  // image.
  renderer_->PopTarget();
  Image image = renderer_->ReadTarget(target);
  renderer_->ReleaseTexture(target);
  return image;
}

bool RenderSystem::Screenshot(const std::string& path) {
  if (!canDraw()) {
    Log::Warning("Screenshot: nothing is drawn in this run; " + path + " not written");
    return false;
  }
  const Image image = RenderFrameToImage();
  if (image.Empty()) {
    Log::Error("Screenshot: the frame could not be read back; " + path + " not written");
    return false;
  }
  return ImageFile::SavePng(image, path);
}

// =============================================================================================
// Cameras and renderers

void RenderSystem::AddCamera(Camera* camera) {
  // Ids are kept instead of pointers and resolved on each use, so a camera that is gone drops out
  // in SortedCameras. Adding a camera twice has no effect.
  if (std::find(cameras_.begin(), cameras_.end(), camera->Id()) == cameras_.end()) cameras_.push_back(camera->Id());
}

void RenderSystem::RemoveCamera(Camera* camera) { std::erase(cameras_, camera->Id()); }

void RenderSystem::SortedCameras(std::vector<Camera*>& out) const {
  out.clear();
  for (ObjectId id : cameras_) {
    auto* c = static_cast<Camera*>(Object::Resolve(id));
    if (c && !c->IsDestroying() && c->isActiveAndEnabled()) out.push_back(c);
  }
  // Stable, so cameras of equal depth draw in the order they were added.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
}

void RenderSystem::CollectRenderers() {
  found_.clear();
  for (const auto& root : engine_.roots()) Collect(*root, found_);

  items_.clear();
  uint32_t sequence = 0;
  for (RendererComponent* r : found_) {
    Item item{};
    item.renderer = r;
    // The layer's current position is looked up on each collection, so a change made by SetLayers
    // shows in the next one without touching the renderers.
    item.layerOrder = layers_.OrderOf(r->sortingLayerID());
    item.order = r->sortingOrder();
    // The last tie-break. std::sort is not stable, so without it renderers of equal layer and
    // order could swap places between frames and flicker.
    item.sequence = sequence++;
    item.layer = r->gameObject().layer();
    // A renderer without bounds stays in the list and counts as found, but DrawCamera passes over
    // it without counting it as drawn or culled.
    if (const std::optional<Bounds> b = r->bounds()) {
      item.hasBounds = true;
      const Vec3 lo = b->min(), hi = b->max();
      item.minX = lo.x;
      item.minY = lo.y;
      item.maxX = hi.x;
      item.maxY = hi.y;
    }
    items_.push_back(item);
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layerOrder != b.layerOrder) return a.layerOrder < b.layerOrder;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

void RenderSystem::DrawCamera(Renderer& renderer, Camera& camera, Vec2 surface) {
  if (surface.x <= 0 || surface.y <= 0) return;
  // orthographicSize is half the view's height in world units: a surface 1280 pixels high with
  // size 5 gives 1280 / (2 * 5) = 128 pixels per unit.
  const RenderContext context{
      .renderer = renderer,
      .camera = camera,
      .worldToCanvas = camera.WorldToPixels(surface),
      .pixelsPerUnit = surface.y / (2 * camera.orthographicSize()),
      .rotation = camera.transform().rotation(),
      .canvasSize = surface,
      .view = camera.ViewRect(surface),
  };
  if (camera.clearFlags() == CameraClearFlags::SolidColor && camera.Id() != skipClear_)
    renderer.Clear(camera.backgroundColor());
  const Rect& v = context.view;
  for (const Item& item : items_) {
    if (!item.hasBounds) continue;
    // Touching edges count as in view. With v.x = -5 and v.width = 10, an item whose minX is 5
    // passes the horizontal test and one at 5.1 is culled.
    const bool inView = item.minX <= v.x + v.width && item.maxX >= v.x && item.minY <= v.y + v.height && item.maxY >= v.y;
    if (!camera.SeesLayer(item.layer) || !inView) {
      ++stats_.culled;
      continue;
    }
    item.renderer->Draw(context);
    ++stats_.drawn;
  }
}

}  // namespace engine
