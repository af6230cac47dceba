#pragma once
// The base of everything the world cameras draw (sprites, strips, polygons, and the game's own
// drawables such as particles). The render system finds every enabled renderer on an active
// object each frame and, for each camera whose culling mask holds the object's layer and whose
// view meets the renderer's bounds, calls Draw in this order:
//   sorting layer (SortingLayers order), then order in layer, then hierarchy order.
// Content fields shared by every renderer: "sortingLayer": "Default", "order": 0.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/RenderContext.h"

namespace engine {

class FieldReader;

class RendererComponent : public Component {
 public:
  int sortingLayerID() const { return sortingLayer_; }
  const std::string& sortingLayerName() const;
  // Unknown names are refused (logged) and leave the renderer where it was; false then.
  bool SetSortingLayer(std::string_view name);
  void SetSortingLayerID(int id) { sortingLayer_ = id; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The world box of what Draw would draw now; nullopt when it would draw nothing.
  virtual std::optional<Bounds> bounds() const = 0;
  // Draws for one camera into the renderer's current surface.
  virtual void Draw(const RenderContext& context) = 0;

 protected:
  // Reads "sortingLayer" and "order"; for the field readers of derived renderers.
  static void ReadSortingFields(RendererComponent& renderer, FieldReader& fields);
  // The world box around a local rectangle (lower-left origin) placed by `localToWorld`.
  static Bounds WorldBox(const Affine2& localToWorld, const Rect& local, float z);

 private:
  int sortingLayer_ = 0;  // SortingLayers id; 0 = "Default"
  int sortingOrder_ = 0;
};

}  // namespace engine
