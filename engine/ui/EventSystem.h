#pragma once
// Turns the frame's pointer and key events into UI events (right after the input is polled, so
// that Update sees their results): it raycasts each pointer against every canvas, topmost layer
// first, and delivers down / up / click / enter / exit / drag / scroll to the handler interfaces
// of EventHandlers.h, bubbling to the nearest handler up the hierarchy. It tracks the selected
// object (an interactable selectable becomes selected when pressed; pressing anything else
// clears the selection) and answers whether a pointer is over the UI.
//
// Pointers: the mouse (id 0) hovers, so it enters and leaves objects without being pressed;
// touches exist while down and leave everything when lifted. Enter submits to the selected
// object.

#include <functional>
#include <map>
#include <type_traits>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Engine;

class EventSystem final : public FrameHooks {
 public:
  explicit EventSystem(Engine& engine);

  // The current engine's event system, created on first use (after its InputSystem).
  static EventSystem& Get();

  void PollInput() override;

  // --- Selection ----------------------------------------------------------------------------
  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the previous object and selects `object` (null: nothing).
  void SetSelectedGameObject(GameObject* object);

  // --- Pointers -----------------------------------------------------------------------------
  // Whether any pointer (the hovering mouse included) is over a raycast target of the UI.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;
  // The state of a pointer, null when it is not known (a touch that is not down). Its raycast
  // results hold plain pointers, valid during the frame's event handling only.
  const PointerEventData* PointerData(int pointerId) const;
  // Every raycast target under a screen point, topmost first, against the current layout.
  void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);

  // Screen pixels a pressed pointer must move before a drag begins.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

  // --- Handlers -----------------------------------------------------------------------------
  // The nearest object, from `start` up, with an active and enabled handler H; null if none.
  template <class H>
  static GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
      if (HasHandler<H>(*o)) return o;
    return nullptr;
  }
  // Calls fn(H&) on every active and enabled H of `target`; false when it has none.
  template <class H>
  static bool Execute(GameObject* target, const std::function<void(H&)>& fn) {
    if (!target || target->IsDestroying()) return false;
    // Collected first: a handler may add or destroy components.
    std::vector<ObjectId> ids;
    for (const auto& c : target->components())
      if (dynamic_cast<H*>(c.get()) && Usable(*c)) ids.push_back(c->Id());
    for (ObjectId id : ids) {
      auto* c = static_cast<Component*>(Object::Resolve(id));
      if (c && Usable(*c)) fn(*dynamic_cast<H*>(c));
    }
    return !ids.empty();
  }
  // Execute on FindHandler<H>(start); returns the object that handled it.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* start, const std::function<void(H&)>& fn) {
    GameObject* target = FindHandler<H>(start);
    if (target) Execute<H>(target, fn);
    return target;
  }

 private:
  static bool Usable(const Component& c) { return !c.IsDestroying() && c.isActiveAndEnabled(); }
  template <class H>
  static bool HasHandler(const GameObject& o) {
    if (o.IsDestroying()) return false;
    for (const auto& c : o.components())
      if (dynamic_cast<H*>(c.get()) && Usable(*c)) return true;
    return false;
  }

  void Handle(const InputEvent& e);
  // Moves the pointer to `position`, raycasts there and updates what it is inside of.
  void Locate(PointerEventData& data, Vec2 position);
  void UpdateHover(PointerEventData& data, GameObject* enter);
  void Press(PointerEventData& data);
  void Drag(PointerEventData& data);
  void Release(PointerEventData& data, bool cancelled);
  void RefreshLayout();

  Engine& engine_;
  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  bool layoutDirty_ = true;
  float dragThreshold_ = 10;
  // Two presses on the same object within this many real seconds make a double click.
  static constexpr double kDoubleClickSeconds = 0.3;
};

}  // namespace engine
