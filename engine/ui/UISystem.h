#pragma once
// The UI's engine subsystem: lays out every canvas, draws them, answers raycasts and geometry
// queries, and runs the graphics' colour fades.
//
// Layout pass (UpdateLayout; run by Draw and before the event system handles pointers):
// every root canvas is sized to the screen through its CanvasScaler and placed at the screen's
// centre; below it each element's rectangle follows from its rect data and its parent's
// rectangle, content size fitters and layout groups set the sizes and positions they drive, and
// each element's transform is kept in step with its anchored position so that UI objects have
// real world positions (UI world = screen pixels, y up; see RectLayout). A transform moved from
// code or by a tween since the last pass moves the anchored position with it; otherwise the
// anchored position decides.
//
// Drawing: layers (root canvases, and nested canvases that override sorting) in ascending
// sorting order, equal orders in hierarchy order; inside a layer parents before children,
// siblings in order, clipped by the RectMask2D objects above them. Raycasts walk the same lists
// from the top.
//
// Nothing under the topmost graphic that covers the whole surface with opaque pixels is drawn.
// The render system calls PrepareDraw before the world cameras (which it leaves out when the
// UI covers them) and Draw after them; tests call Draw into a render target.
// Screen size: a pass for drawing lays out for the surface drawn into; the other passes (the
// event system's) for the platform's drawable, where the pointers are, or, without a platform
// (headless tests), for the size set with SetScreenSize.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/GreyTextureCache.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Engine;
class Renderer;
class GameObject;
class Graphic;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class GraphicRaycaster;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class Component;

class UISystem final : public FrameHooks {
 public:
  explicit UISystem(Engine& engine);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // The current engine's UI system, created on first use.
  static UISystem& Get();

  // --- Screen and renderer ------------------------------------------------------------------
  // Screen pixels to lay out against when no platform tells (default 1080 × 2340).
  void SetScreenSize(Vec2 pixels);
  // The size of the last pass.
  Vec2 screenSize() const { return screen_; }
  // The renderer that measures text and sprites between draws (Draw sets it too). Clear it
  // before the renderer goes away.
  void SetRenderer(Renderer* renderer);
  Renderer* renderer() const { return renderer_; }

  // --- Frame --------------------------------------------------------------------------------
  void UpdateLayout();
  // Lays out against the current surface of `renderer` and finds the topmost graphic that
  // covers the whole surface with opaque pixels (a full-screen background): true when there is
  // one, so that nothing drawn before the UI (the world's cameras) would show. The next Draw
  // into the same surface starts at that graphic.
  bool PrepareDraw(Renderer& renderer);
  // Draws every canvas into the current surface of `renderer` (laid out by PrepareDraw, or now),
  // leaving out what a covering graphic hides.
  void Draw(Renderer& renderer);
  void Tweens(float scaledDelta, float unscaledDelta) override;

  // --- Geometry (from the current rect data; no pass needed) --------------------------------
  // The element's rectangle in its own local space (zero-sized for objects without rect data).
  Rect LocalRect(const Transform& t) const;
  // Local space → UI world (screen pixels, y up).
  Affine2 LocalToWorld(const Transform& t) const;
  Vec2 ScreenToLocal(const Transform& t, Vec2 screen) const;
  Vec2 LocalToScreen(const Transform& t, Vec2 local) const;
  // The element's axis-aligned box on the screen (top-left origin).
  Rect ScreenRect(const Transform& t) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // Moves an element by its anchored position and its transform together, so that reads of its
  // position agree before the next pass.
  static void SetAnchoredPosition(Transform& t, Vec2 position);
  // Takes the element's current transform and anchored position as agreeing (for copies of
  // laid-out objects).
  void MarkSynced(const Transform& t);

  // --- Raycasts (against the last pass) -----------------------------------------------------
  // Every raycast target under `screen`, topmost first.
  void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const;
  RaycastResult Raycast(Vec2 screen) const;

  // --- Services for graphics ----------------------------------------------------------------
  // The renderer's texture for a sprite resource path; null when there is none (reported once).
  TextureId SpriteTexture(Renderer& renderer, const std::string& path);
  // A sprite's size in its own units via the renderer set; zero without one.
  Vec2 SpriteSize(const std::string& path);
  // Text measured by the renderer set; zero without one.
  TextMetrics MeasureText(std::string_view text, const TextStyle& style, Vec2 box);
  GreyTextureCache& greyTextures() { return grey_; }
  void TrackFade(Graphic& graphic);

  // The UI components of an object, found once and kept until its component list changes
  // (the layout pass would otherwise search every component for every kind, every frame).
  // Pointers are valid until the object's components change; check enabled() and
  // IsDestroying() before use.
  struct Parts {
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<std::pair<Component*, ILayoutElement*>> layoutInputs;
  };
  const Parts& PartsOf(const GameObject& object) const;

  // Number of layers and graphics of the last pass (tests, the state dump).
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int graphicCount() const;

 private:
  struct Item {
    ObjectId graphic;
    Affine2 world;
    Rect rect;
    float alpha = 1;
    float canvasScale = 1;
    bool raycastable = false;  // its canvas has a raycaster and no group above blocks it
    bool clipped = false;
    Rect clip;                 // screen box, when clipped
  };
  struct Layer {
    int order = 0;
    int sequence = 0;  // hierarchy order, for ties
    std::vector<Item> items;
  };
  struct NodeState {
    Affine2 world;
    float alpha = 1;
    float canvasScale = 1;
    bool raycastable = false;
    bool blocks = true;
    bool visible = true;
    bool clipped = false;
    Rect clip;
    int layer = -1;
  };
  // What the UI keeps per object: its parts, and the transform and anchored position it agreed
  // on at the last pass.
  struct Element {
    uint64_t signature = 0;  // of the component list the parts were found in
    Parts parts;
    bool synced = false;
    Vec2 local;
    Vec2 anchored;
  };
  Element& ElementOf(const GameObject& object) const;

  void Layout(Vec2 screen);
  // The platform's drawable when the input system reads one, else the size set.
  Vec2 PointerScreen() const;
  void FindRootCanvases(GameObject& object);
  void LayoutRootCanvas(GameObject& object, Canvas& canvas);
  void LayoutChildren(GameObject& object, const Rect& rect, const NodeState& state);
  void LayoutNode(GameObject& object, const Rect& parentRect, NodeState state);
  void Collect(GameObject& object, const Rect& rect, NodeState& state);
  int NewLayer(int order);

  // The topmost canvas object over `t` (itself included), or null.
  const GameObject* RootCanvasOf(const Transform& t) const;
  float RootScale(const GameObject& rootCanvasObject) const;
  Affine2 RootCanvasWorld(float scale) const;
  Rect RootCanvasRect(float scale) const;
  // Where the element's pivot lies in its parent's space: its transform when that was moved
  // since the last pass (or set while the anchored position is still zero on first sight),
  // else the anchored position.
  Vec2 PivotFor(const Transform& t, const RectTransformData& data, Vec2 anchorReference) const;

  Engine& engine_;
  Vec2 screen_{1080, 2340};
  Vec2 setScreen_{1080, 2340};
  Renderer* renderer_ = nullptr;
  std::vector<Layer> layers_;
  // Set by PrepareDraw for the next Draw: where drawing starts (the covering graphic, else the
  // first item of the first layer).
  bool prepared_ = false;
  size_t firstLayer_ = 0, firstItem_ = 0;
  mutable std::unordered_map<ObjectId, Element> elements_;
  uint64_t passes_ = 0;
  int sequence_ = 0;

  Renderer* spriteRenderer_ = nullptr;  // the one spriteTextures_ belong to
  std::unordered_map<std::string, TextureId> spriteTextures_;
  GreyTextureCache grey_;
  std::vector<ObjectId> fading_;
  bool warnedMeasure_ = false;
};

}  // namespace engine
