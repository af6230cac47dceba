#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask2D.h"

// Sections:
//   construction, screen and renderer
//   layout pass
//   geometry queries
//   drawing and raycasts
//   services for graphics

namespace engine {
namespace {

// Turns a disabled or dying component into null, so that callers treat it exactly like one that is
// absent.
template <class T>
T* Usable(T* component) {
  return component && component->enabled() && !component->IsDestroying() ? component : nullptr;
}

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

}  // namespace

// --- construction, screen and renderer ----------------------------------------------------------

UISystem::UISystem(Engine& engine) : engine_(engine) {
  // A UI is for pointing at: its event system (and the input before it) comes with it.
  engine.Subsystem<EventSystem>();
}

// Grey copies belong to a renderer that may already be gone; it frees them itself.
UISystem::~UISystem() = default;

UISystem& UISystem::Get() { return Engine::Current().Subsystem<UISystem>(); }

void UISystem::SetScreenSize(Vec2 pixels) {
  // Both sizes change, so geometry queries follow at once instead of after the next pass. Sizes
  // that are not positive are ignored.
  if (pixels.x > 0 && pixels.y > 0) screen_ = setScreen_ = pixels;
}

Vec2 UISystem::PointerScreen() const {
  if (const auto* input = engine_.FindSubsystem<InputSystem>(); input && input->platform()) {
    const Vec2 canvas = input->platform()->CanvasSize();
    if (canvas.x > 0 && canvas.y > 0) return canvas;
  }
  return setScreen_;
}

void UISystem::SetRenderer(Renderer* renderer) {
  // Draw comes through here with its renderer each time, so an unchanged one must not cost the
  // cached textures.
  if (renderer == renderer_) return;
  // Texture ids belong to the renderer that made them; a renderer that leaves takes them along.
  if (!renderer || renderer != spriteRenderer_) {
    spriteTextures_.clear();
    spriteRenderer_ = nullptr;
    grey_.Forget();
  }
  renderer_ = renderer;
}

// --- layout pass -------------------------------------------------------------------------------

void UISystem::UpdateLayout() { Layout(PointerScreen()); }

void UISystem::Layout(Vec2 screen) {
  screen_ = screen;
  ++passes_;
  layers_.clear();
  sequence_ = 0;
  const auto& roots = engine_.roots();
  for (size_t i = 0; i < roots.size(); ++i) FindRootCanvases(*roots[i]);
  // Sorting has to wait until the walk is over, because NodeState::layer is an index into layers_.
  // Layers were added in hierarchy order, so a stable sort keeps that order among equals.
  std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  // Forget objects that are gone, now and then.
  if (passes_ % 256 == 0) std::erase_if(elements_, [](const auto& entry) { return !Object::Resolve(entry.first); });
}

// Finds or creates the cache entry and rebuilds its parts only when the component list has
// changed. The signature mixes the component ids in order, so adding, removing or reordering
// components leads to a new search.
UISystem::Element& UISystem::ElementOf(const GameObject& object) const {
  Element& e = elements_[object.Id()];
  uint64_t signature = 1469598103934665603ull;
  for (const auto& c : object.components()) signature = (signature ^ c->Id().Packed()) * 1099511628211ull;
  if (signature == e.signature) return e;
  e.signature = signature;
  // Only the parts are dropped. The synced position stays, so a component added at run time does
  // not make the object look newly seen.
  e.parts = {};
  Parts& p = e.parts;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    // For the single kinds the first component wins, while groups, graphics and layout inputs are
    // all gathered. The tests are independent because one component can be several things: a
    // UIImage is both a graphic and a layout input.
    if (auto* x = dynamic_cast<Canvas*>(c); x && !p.canvas) p.canvas = x;
    if (auto* x = dynamic_cast<CanvasScaler*>(c); x && !p.scaler) p.scaler = x;
    if (auto* x = dynamic_cast<GraphicRaycaster*>(c); x && !p.raycaster) p.raycaster = x;
    if (auto* x = dynamic_cast<RectMask2D*>(c); x && !p.mask) p.mask = x;
    if (auto* x = dynamic_cast<LayoutGroup*>(c); x && !p.layoutGroup) p.layoutGroup = x;
    if (auto* x = dynamic_cast<ContentSizeFitter*>(c); x && !p.fitter) p.fitter = x;
    if (auto* x = dynamic_cast<LayoutElement*>(c); x && !p.layoutElement) p.layoutElement = x;
    if (auto* x = dynamic_cast<CanvasGroup*>(c)) p.groups.push_back(x);
    if (auto* x = dynamic_cast<Graphic*>(c)) p.graphics.push_back(x);
    if (auto* x = dynamic_cast<ILayoutElement*>(c)) p.layoutInputs.emplace_back(c, x);
  }
  return e;
}

const UISystem::Parts& UISystem::PartsOf(const GameObject& object) const { return ElementOf(object).parts; }

void UISystem::FindRootCanvases(GameObject& object) {
  if (!object.activeInHierarchy() || object.IsDestroying()) return;
  if (Canvas* canvas = PartsOf(object).canvas; canvas && !canvas->IsDestroying()) {
    LayoutRootCanvas(object, *canvas);
    // Canvases further down are nested ones, which LayoutNode deals with.
    return;
  }
  for (int i = 0; i < object.childCount(); ++i) FindRootCanvases(*object.GetChild(i));
}

int UISystem::NewLayer(int order) {
  layers_.push_back({order, sequence_++, {}});
  // An index is handed out rather than a reference, since adding another layer may move the
  // vector's contents.
  return static_cast<int>(layers_.size()) - 1;
}

// Overwrites the root's rect data and transform in each pass, so values set on them from outside
// do not last, apart from the z position and z scale.
void UISystem::LayoutRootCanvas(GameObject& object, Canvas& canvas) {
  const float scale = RootScale(object);
  canvas.scaleInUse_ = scale;
  const Rect rect = RootCanvasRect(scale);
  // On a 1080 by 2340 screen with scale 2 the rectangle is 540 by 1170 units and the anchored
  // position (270, 585).
  RectTransformData& d = object.transform().rect();
  d.anchorMin = d.anchorMax = {0, 0};
  d.pivot = {0.5f, 0.5f};
  d.sizeDelta = {rect.width, rect.height};
  d.anchoredPosition = {rect.width / 2, rect.height / 2};

  // The root sits at the screen's centre, one canvas unit = `scale` pixels.
  Transform& t = object.transform();
  const Vec3 centre{screen_.x / 2, screen_.y / 2, t.position().z};
  t.SetPosition(centre);
  t.SetRotation(0);
  const Vec3 parentScale = object.parent() ? object.parent()->transform().lossyScale() : Vec3::One();
  // Dividing by the parent's scale makes the world scale come out as `scale`: under a parent
  // scaled by 2, a scale of 3 is stored as 1.5. A zero parent scale is left out to avoid the
  // division.
  t.SetLocalScale({parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale,
                   t.localScale().z});

  NodeState state;
  state.world = RootCanvasWorld(scale);
  state.canvasScale = scale;
  // A disabled canvas is still laid out; Collect just adds no graphics for it.
  state.visible = canvas.enabled();
  state.raycastable = Usable(PartsOf(object).raycaster) != nullptr;
  state.layer = NewLayer(canvas.sortingOrder());
  Collect(object, rect, state);
  LayoutChildren(object, rect, state);
}

void UISystem::LayoutChildren(GameObject& object, const Rect& rect, const NodeState& state) {
  for (int i = 0; i < object.childCount(); ++i) LayoutNode(*object.GetChild(i), rect, state);
}

// The state comes in by value, so what this object changes reaches its descendants but not its
// siblings.
void UISystem::LayoutNode(GameObject& object, const Rect& parentRect, NodeState state) {
  if (!object.activeInHierarchy() || object.IsDestroying()) return;
  // The reference survives entries added further down, because an unordered_map does not move its
  // elements when it grows.
  Element& element = ElementOf(object);
  const Parts& parts = element.parts;
  Transform& t = object.transform();
  Rect rect{};
  // An object without rect data keeps its transform's position and gives its children an empty
  // rectangle to be placed in.
  Vec2 pivot = t.localPosition().xy();
  if (t.IsRect()) {
    RectTransformData& d = t.rect();
    // Fitting comes before Place, which reads the rect data the fitter may have changed.
    if (auto* fitter = Usable(parts.fitter)) fitter->Fit({parentRect.width, parentRect.height});
    const RectPlacement placement = RectLayout::Place(d, parentRect);
    pivot = PivotFor(t, d, placement.anchorReference);
    // The pivot differs from the placement only when PivotFor let the transform win; the anchored
    // position is then brought in line with it.
    if (pivot != placement.pivotPosition) d.anchoredPosition = pivot - placement.anchorReference;
    t.SetLocalPosition({pivot.x, pivot.y, t.localPosition().z});
    // Recorded after both positions are final. Otherwise the next pass would take this pass's own
    // writes for a move made by code.
    element.synced = true;
    element.local = pivot;
    element.anchored = d.anchoredPosition;
    rect = placement.rect;
  }
  const Vec3 s = t.localScale();
  state.world = state.world * Affine2::TRS(pivot, t.localRotation(), {s.x, s.y});

  if (Canvas* canvas = parts.canvas; canvas && !canvas->IsDestroying()) {
    // Visibility adds up along the chain, but raycasting does not: a nested canvas needs its own
    // raycaster. Without override sorting its graphics stay in the parent's layer.
    state.visible = state.visible && canvas->enabled();
    state.raycastable = Usable(parts.raycaster) != nullptr;
    if (state.visible && canvas->overrideSorting()) state.layer = NewLayer(canvas->sortingOrder());
  }
  Collect(object, rect, state);
  LayoutChildren(object, rect, state);
}

// Applies the object's groups and mask to `state`, then queues its graphics. The callers pass the
// same state on to the children afterwards, so the changes cover the whole subtree.
void UISystem::Collect(GameObject& object, const Rect& rect, NodeState& state) {
  const Parts& parts = PartsOf(object);
  for (CanvasGroup* group : parts.groups) {
    if (!Usable(group)) continue;
    if (group->ignoreParentGroups()) {
      // A group that ignores its parents starts afresh: under an alpha of 0.5, its own 0.5 stays
      // 0.5, where an ordinary group would give 0.25.
      state.alpha = group->alpha();
      state.blocks = group->blocksRaycasts();
    } else {
      state.alpha *= group->alpha();
      state.blocks = state.blocks && group->blocksRaycasts();
    }
  }
  if (Usable(parts.mask)) {
    const Rect bounds = RectLayout::ScreenBounds(state.world, rect, screen_.y);
    // Nested masks narrow the clip to their overlap. As this is done before the graphics are
    // queued, a mask also clips graphics on its own object.
    state.clip = state.clipped ? RectLayout::Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
  }
  // Runs before the children are laid out, so they are placed from what the group has set, and
  // before the visibility test, so hidden canvases are arranged too.
  if (auto* group = Usable(parts.layoutGroup)) group->Arrange(rect);
  if (!state.visible || state.layer < 0) return;
  for (Graphic* g : parts.graphics) {
    if (!Usable(g)) continue;
    // The item keeps an id rather than a pointer, because the graphic may be destroyed before the
    // list is drawn or hit-tested.
    layers_[size_t(state.layer)].items.push_back({.graphic = g->Id(),
                                                  .world = state.world,
                                                  .rect = rect,
                                                  .alpha = state.alpha,
                                                  .canvasScale = state.canvasScale,
                                                  .raycastable = state.raycastable && state.blocks,
                                                  .clipped = state.clipped,
                                                  .clip = state.clip});
  }
}

// Decides which of the two stored positions counts. Say the last pass agreed on local x 100 and
// anchored x 40. If local is now 120 and anchored still 40, the transform was moved and wins; if
// anchored has changed as well, the anchored position wins.
Vec2 UISystem::PivotFor(const Transform& t, const RectTransformData& d, Vec2 anchorReference) const {
  const Vec2 local = t.localPosition().xy();
  const auto it = elements_.find(t.gameObject().Id());
  if (it == elements_.end() || !it->second.synced) {
    // First sight: objects placed only through their transform (made in code) keep that place.
    if (d.anchoredPosition == Vec2{} && local != Vec2{}) return local;
  } else if (local != it->second.local && d.anchoredPosition == it->second.anchored) {
    return local;
  }
  return anchorReference + d.anchoredPosition;
}

// Makes PivotFor compare against the present values, so the next pass does not see the difference
// from an older record, or a first sight, as a move.
void UISystem::MarkSynced(const Transform& t) {
  const RectTransformData* d = t.rectOrNull();
  if (!d) return;
  Element& e = ElementOf(t.gameObject());
  e.synced = true;
  e.local = t.localPosition().xy();
  e.anchored = d->anchoredPosition;
}

void UISystem::SetAnchoredPosition(Transform& t, Vec2 position) {
  RectTransformData& d = t.rect();
  const Vec2 delta = position - d.anchoredPosition;
  d.anchoredPosition = position;
  // Both shift by the same amount: going from anchored x 10 to 25 adds 15 to the local x, whatever
  // the anchors are.
  t.SetLocalPosition(t.localPosition() + Vec3{delta.x, delta.y, 0});
}

// --- geometry queries ----------------------------------------------------------------------------

const GameObject* UISystem::RootCanvasOf(const Transform& t) const {
  const GameObject* root = nullptr;
  // The walk goes on to the top and overwrites earlier finds, so the last canvas met is the
  // topmost one.
  for (const GameObject* o = &t.gameObject(); o; o = o->parent())
    if (Canvas* c = PartsOf(*o).canvas; c && !c->IsDestroying()) root = o;
  return root;
}

float UISystem::RootScale(const GameObject& object) const {
  const auto* scaler = Usable(PartsOf(object).scaler);
  return scaler ? scaler->ScaleFor(screen_) : 1.0f;
}

Affine2 UISystem::RootCanvasWorld(float scale) const {
  return Affine2::TRS({screen_.x / 2, screen_.y / 2}, 0, {scale, scale});
}

Rect UISystem::RootCanvasRect(float scale) const {
  const Vec2 size = screen_ / scale;
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Rect UISystem::LocalRect(const Transform& t) const {
  const GameObject* root = RootCanvasOf(t);
  // The root's rectangle comes from the screen size, not from its stored rect data, and this ends
  // the recursion up the parents.
  if (root == &t.gameObject()) return RootCanvasRect(RootScale(*root));
  const RectTransformData* d = t.rectOrNull();
  if (!d) return {};
  const Transform* parent = t.parent();
  return RectLayout::Place(*d, parent ? LocalRect(*parent) : Rect{}).rect;
}

Affine2 UISystem::LocalToWorld(const Transform& t) const {
  const GameObject* root = RootCanvasOf(t);
  // Outside a canvas the transform's own matrix applies.
  if (!root) return t.LocalToWorld();
  if (root == &t.gameObject()) return RootCanvasWorld(RootScale(*root));
  // The root is a different object above this one, so a parent exists.
  const Transform& parent = *t.parent();
  Vec2 pivot = t.localPosition().xy();
  // Uses the same rule as the layout pass, so a change made since then already shows in the
  // result.
  if (const RectTransformData* d = t.rectOrNull())
    pivot = PivotFor(t, *d, RectLayout::Place(*d, LocalRect(parent)).anchorReference);
  const Vec3 s = t.localScale();
  return LocalToWorld(parent) * Affine2::TRS(pivot, t.localRotation(), {s.x, s.y});
}

Vec2 UISystem::ScreenToWorld(Vec2 screen) const { return RectLayout::ScreenToWorld(screen, screen_.y); }
Vec2 UISystem::WorldToScreen(Vec2 world) const { return RectLayout::WorldToScreen(world, screen_.y); }

Vec2 UISystem::ScreenToLocal(const Transform& t, Vec2 screen) const {
  return LocalToWorld(t).Inverse().Apply(ScreenToWorld(screen));
}

Vec2 UISystem::LocalToScreen(const Transform& t, Vec2 local) const {
  return WorldToScreen(LocalToWorld(t).Apply(local));
}

Rect UISystem::ScreenRect(const Transform& t) const {
  return RectLayout::ScreenBounds(LocalToWorld(t), LocalRect(t), screen_.y);
}

// --- drawing and raycasts ------------------------------------------------------------------------

bool UISystem::PrepareDraw(Renderer& renderer) {
  SetRenderer(&renderer);
  const Vec2 surface = renderer.CanvasSize();
  Layout(surface.x > 0 && surface.y > 0 ? surface : PointerScreen());
  prepared_ = true;
  firstLayer_ = firstItem_ = 0;
  if (!renderer.CanDraw()) return false;
  UIDrawContext context{renderer, *this, screen_.y};
  const Rect screen{0, 0, screen_.x, screen_.y};
  for (size_t l = layers_.size(); l-- > 0;) {
    const std::vector<Item>& items = layers_[l].items;
    for (size_t i = items.size(); i-- > 0;) {
      const Item& item = items[i];
      if (item.clipped) continue;
      // Only what reaches past the screen's edges is asked (and may rasterise its sprite).
      const Rect bounds = RectLayout::ScreenBounds(item.world, item.rect, screen_.y);
      if (bounds.x > screen.x || bounds.y > screen.y || bounds.x + bounds.width < screen.width ||
          bounds.y + bounds.height < screen.height)
        continue;
      auto* g = static_cast<Graphic*>(Object::Resolve(item.graphic));
      if (!g || g->IsDestroying() || !g->isActiveAndEnabled()) continue;
      context.canvasScale = item.canvasScale;
      context.alpha = item.alpha;
      if (g->CoversSurface(context, item.world, item.rect)) {
        firstLayer_ = l;
        firstItem_ = i;
        return true;
      }
    }
  }
  return false;
}

void UISystem::Draw(Renderer& renderer) {
  if (!prepared_) PrepareDraw(renderer);
  prepared_ = false;
  if (!renderer.CanDraw()) return;
  UIDrawContext context{renderer, *this, screen_.y};
  for (size_t l = firstLayer_; l < layers_.size(); ++l) {
    const Layer& layer = layers_[l];
    bool pushed = false;
    Rect current{};
    for (size_t i = l == firstLayer_ ? firstItem_ : 0; i < layer.items.size(); ++i) {
      const Item& item = layer.items[i];
      auto* g = static_cast<Graphic*>(Object::Resolve(item.graphic));
      if (!g || g->IsDestroying() || !g->isActiveAndEnabled()) continue;
      if (item.clipped) {
        // Wholly clipped away (rows scrolled out of a list): nothing to draw.
        const Rect bounds = RectLayout::ScreenBounds(item.world, item.rect, screen_.y);
        if (Empty(item.clip) || Empty(RectLayout::Intersect(bounds, item.clip))) continue;
        if (!pushed || current != item.clip) {
          if (pushed) renderer.PopClip();
          renderer.PushClip(item.clip);
          pushed = true;
          current = item.clip;
        }
      } else if (pushed) {
        renderer.PopClip();
        pushed = false;
      }
      context.canvasScale = item.canvasScale;
      context.alpha = item.alpha;
      g->Draw(context, item.world, item.rect);
    }
    if (pushed) renderer.PopClip();
  }
}

// Walks layers and items backwards, so that what was drawn last is found first.
void UISystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const {
  out.clear();
  const Vec2 world = ScreenToWorld(screen);
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    for (int i = static_cast<int>(layer->items.size()) - 1; i >= 0; --i) {
      const Item& item = layer->items[size_t(i)];
      if (!item.raycastable) continue;
      auto* g = static_cast<Graphic*>(Object::Resolve(item.graphic));
      if (!g || g->IsDestroying() || !g->isActiveAndEnabled() || !g->raycastTarget()) continue;
      // The clip is a screen box and is tested with the screen point, while the hit test needs the
      // point in the graphic's local space.
      if (item.clipped && !item.clip.Contains(screen)) continue;
      if (!g->HitTest(item.world.Inverse().Apply(world), item.rect)) continue;
      out.push_back({&g->gameObject(), g, layer->order, i, screen});
    }
  }
}

RaycastResult UISystem::Raycast(Vec2 screen) const {
  std::vector<RaycastResult> hits;
  RaycastAll(screen, hits);
  return hits.empty() ? RaycastResult{} : hits.front();
}

int UISystem::graphicCount() const {
  int n = 0;
  for (const Layer& l : layers_) n += static_cast<int>(l.items.size());
  return n;
}

void UISystem::Tweens(float scaledDelta, float unscaledDelta) {
  // A fade leaves the list once AdvanceFade returns false or its graphic no longer resolves.
  std::erase_if(fading_, [&](ObjectId id) {
    auto* g = static_cast<Graphic*>(Object::Resolve(id));
    return !g || !g->AdvanceFade(scaledDelta, unscaledDelta);
  });
}

// --- services for graphics -----------------------------------------------------------------------

void UISystem::TrackFade(Graphic& graphic) {
  // A graphic listed twice would have its fade advanced twice per frame.
  if (std::find(fading_.begin(), fading_.end(), graphic.Id()) == fading_.end()) fading_.push_back(graphic.Id());
}

TextureId UISystem::SpriteTexture(Renderer& renderer, const std::string& path) {
  if (&renderer != spriteRenderer_) {
    spriteTextures_.clear();
    spriteRenderer_ = &renderer;
  }
  if (auto it = spriteTextures_.find(path); it != spriteTextures_.end()) return it->second;
  TextureId id;
  if (auto file = engine_.resources().Find(path, ResourceKind::Sprite)) {
    id = renderer.LoadTexture(file->string());
  } else {
    Log::Warning("UI sprite \"" + path + "\" is not in the content folder");
  }
  // A null id is stored as well, so a missing sprite is looked up and reported once, and not again
  // until the cache is cleared.
  spriteTextures_[path] = id;
  return id;
}

Vec2 UISystem::SpriteSize(const std::string& path) {
  if (!renderer_) return {};
  // Asking for the size of a sprite not used before loads its texture.
  return renderer_->TextureSize(SpriteTexture(*renderer_, path));
}

TextMetrics UISystem::MeasureText(std::string_view text, const TextStyle& style, Vec2 box) {
  if (renderer_) return renderer_->MeasureText(text, style, box);
  // Logged once per UISystem, since layout may ask for text sizes in each pass.
  if (!warnedMeasure_) {
    Log::Warning("UI text cannot be measured without a renderer; preferred text sizes read as 0");
    warnedMeasure_ = true;
  }
  return {};
}

}  // namespace engine
