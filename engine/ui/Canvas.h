#pragma once
// A drawing surface for UI elements: everything below it is laid out in its rectangle and drawn
// by the UISystem. A canvas with no canvas above it is a root canvas: it covers the screen,
// scaled by its CanvasScaler. A canvas below another one draws in its parent's order, unless it
// overrides the sorting: then it is drawn, and hit by pointers, as a layer of its own, ordered
// by its sorting order among all layers (higher on top; equal orders in hierarchy order).
// Pointers reach a canvas's graphics only when the canvas carries a GraphicRaycaster. A disabled
// canvas hides everything below it (nested canvases included) but still lays it out.

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"

namespace engine {

struct CanvasDef {
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only; root canvases always sort on their own
};

class Canvas : public Component, public ICloneable {
 public:
  explicit Canvas(CanvasDef def = {}) : def_(def) {}

  int sortingOrder() const { return def_.sortingOrder; }
  void SetSortingOrder(int order) { def_.sortingOrder = order; }
  bool overrideSorting() const { return def_.overrideSorting; }
  void SetOverrideSorting(bool value) { def_.overrideSorting = value; }

  // No canvas above this one.
  bool isRootCanvas() const;
  // The root canvas this one belongs to (itself for a root).
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit, as of the last layout (1 before it).
  float scaleFactor() const;
  // The order this canvas draws with: its own when it sorts on its own, else its parent's.
  int renderOrder() const;
  // Draws and is hit as a layer of its own.
  bool sortsOnItsOwn() const { return def_.overrideSorting || isRootCanvas(); }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(def_); }

 private:
  friend class UISystem;
  CanvasDef def_;
  float scaleInUse_ = 1;  // root canvases: set by the layout
};

}  // namespace engine
