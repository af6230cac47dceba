/*
 * Gives renderers their sorting layer, chosen by name from code or content, and the world box that
 * culling relies on. Names are turned into SortingLayers ids once, when set, so drawing needs no
 * name lookup.
 */
#include "engine/scene/RendererComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/SortingLayers.h"

namespace engine {
namespace {

std::string KnownLayers() {
  std::string list;
  for (const std::string& name : SortingLayers::Get().Names()) list += (list.empty() ? "\"" : ", \"") + name + "\"";
  return list;
}

}  // namespace

const std::string& RendererComponent::sortingLayerName() const { return SortingLayers::Get().NameOf(sortingLayer_); }

bool RendererComponent::SetSortingLayer(std::string_view name) {
  const int id = SortingLayers::Get().IdOf(name);
  if (id < 0) {
    Log::Error("SetSortingLayer: unknown sorting layer \"" + std::string(name) + "\"; known: " + KnownLayers());
    return false;
  }
  sortingLayer_ = id;
  return true;
}

// Fields absent from the content leave the renderer's present values alone. An unknown layer is
// reported against its field, and "order" is still read.
void RendererComponent::ReadSortingFields(RendererComponent& r, FieldReader& f) {
  std::string layer;
  if (f.Read("sortingLayer", layer)) {
    const int id = SortingLayers::Get().IdOf(layer);
    if (id < 0) {
      f.Error("sortingLayer", "unknown sorting layer \"" + layer + "\"; known: " + KnownLayers());
    } else {
      r.sortingLayer_ = id;
    }
  }
  f.Read("order", r.sortingOrder_);
}

// All four corners are transformed because a turn can make any of them the extreme. A 2 by 1
// rectangle at the origin turned 90 degrees counter-clockwise spans x -1 to 0 and y 0 to 2.
Bounds RendererComponent::WorldBox(const Affine2& world, const Rect& local, float z) {
  const Vec2 corners[4] = {world.Apply({local.x, local.y}), world.Apply({local.x + local.width, local.y}),
                           world.Apply({local.x, local.y + local.height}),
                           world.Apply({local.x + local.width, local.y + local.height})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Bounds::FromMinMax(Vec3{lo, z}, Vec3{hi, z});
}

}  // namespace engine
