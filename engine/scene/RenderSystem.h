#pragma once
// Draws the world and everything over it once per frame (the Render hook):
//   1. BeginFrame;
//   2. every enabled camera on an active object, lowest depth first — cameras with a target
//      texture before those drawing to the screen — each one cleared with its background colour
//      when it clears, then every enabled renderer on an active object whose layer is in the
//      camera's culling mask and whose bounds meet the camera's view, sorted by sorting layer,
//      order in layer, then hierarchy order; cameras drawing to the screen are left out when
//      the UI covers it with an opaque full-screen graphic (UISystem::PrepareDraw);
//   3. the UI (UISystem::Draw): every canvas, from the covering graphic on;
//   4. the overlay passes, lowest order first (the advertisement card draws here, over the UI);
//   5. EndFrame.
// Without a renderer, or with one that cannot draw (headless runs), a frame draws nothing; the
// screen size then stays what was set, so that cameras answer the same in every run mode.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Engine;
class Renderer;
class RendererComponent;
class SortingLayers;

class RenderSystem final : public FrameHooks {
 public:
  using OverlayPass = std::function<void(Renderer&)>;

  struct FrameStats {
    int cameras = 0;         // cameras drawn
    int renderers = 0;       // renderers found
    int drawn = 0;           // renderer draws, over every camera
    int culled = 0;          // skipped by a culling mask or out of view, over every camera
  };

  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The current engine's render system, created on first use.
  static RenderSystem& Get();

  // --- Renderer and screen ------------------------------------------------------------------
  // The renderer frames are drawn with; null draws nothing. The renderer must outlive its use
  // here: set null before destroying it.
  void SetRenderer(Renderer* renderer);
  Renderer* renderer() const { return renderer_; }
  bool canDraw() const;
  // Pixels of the window's canvas, refreshed from the renderer at the start of every frame;
  // runs that cannot draw keep the size set here (default Camera::kDefaultScreenSize), and
  // once it is set the UI lays out against it too.
  Vec2 screenSize() const { return screen_; }
  void SetScreenSize(Vec2 pixels);

  // --- Overlays -----------------------------------------------------------------------------
  // Adds a pass drawn after the UI into the window's canvas, lower `order` first (equal orders
  // in the order added). Returns an id for RemoveOverlayPass.
  int AddOverlayPass(OverlayPass pass, int order = 0);
  void RemoveOverlayPass(int id);

  // --- Drawing ------------------------------------------------------------------------------
  void PollInput() override;
  void Render() override;
  // Draws cameras, UI and overlays into the renderer's current surface, without beginning or
  // ending a frame (Render and screenshots use it).
  void DrawAll(Renderer& renderer);
  // Draws one camera into `target` (a render target; null = the current surface) as it sees
  // the world now, whether or not it is enabled. False when nothing can be drawn.
  bool RenderCamera(Camera& camera, TextureId target);
  // Draws a whole frame (cameras, UI, overlays) into an offscreen copy of the window's canvas
  // and returns its pixels; empty when nothing can be drawn.
  Image RenderFrameToImage();
  // RenderFrameToImage written as PNG; false (logged) on failure.
  bool Screenshot(const std::string& path);

  const FrameStats& lastFrame() const { return stats_; }

 private:
  friend class Camera;

  struct Item {
    RendererComponent* renderer;
    int layerOrder;
    int order;
    uint32_t sequence;  // hierarchy order
    bool hasBounds;
    float minX, minY, maxX, maxY;  // world bounds, when any
    int layer;                     // the object's layer
  };
  struct Overlay {
    int id;
    int order;
    OverlayPass pass;
  };

  void InsertOverlay(Overlay overlay);
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  // Every enabled camera on an active object, in drawing order.
  void SortedCameras(std::vector<Camera*>& out) const;
  // Finds and sorts the renderers of the scene as they are now.
  void CollectRenderers();
  void DrawCamera(Renderer& renderer, Camera& camera, Vec2 surface);
  // The colour to fill the window with as the frame begins: the background of the first camera
  // drawn to it when that camera clears (which then skips its own clear), else black.
  Color TakeOverFirstClear();

  Engine& engine_;
  SortingLayers& layers_;
  Renderer* renderer_ = nullptr;
  Vec2 screen_;
  bool screenSet_ = false;
  std::vector<ObjectId> cameras_;  // enabled cameras in order of enabling
  std::vector<Overlay> overlays_;           // by order
  std::vector<Overlay> addedWhileDrawing_;
  int nextOverlayId_ = 1;
  std::vector<RendererComponent*> found_;
  std::vector<Item> items_;
  std::vector<Camera*> cameraScratch_;
  FrameStats stats_;
  ObjectId skipClear_;  // the camera whose clear the frame's first fill did
  bool drawing_ = false;
};

}  // namespace engine
