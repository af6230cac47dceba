#pragma once
// The hit-tester every panel's canvas gets: the engine's graphic raycaster, plus the settings
// the panels give it. Pointers reach the canvas's graphics through it, topmost canvas first.
//
// The blocking mask names the layers of world objects that may stop a pointer before it reaches
// the canvas. The engine's UI is drawn over the world, so nothing in the world ever stands in
// front of a panel: the mask is kept for the panels that set it and has no effect on hits.

#include <cstdint>

#include "engine/ui/GraphicRaycaster.h"

namespace game {

class UIGraphicRaycaster : public engine::GraphicRaycaster {
 public:
  // Layer 5, the UI's.
  static constexpr int kUILayer = 5;
  static constexpr uint32_t kUILayerMask = 1u << kUILayer;

  void SetLayerMask(uint32_t mask) { blockingMask = mask; }

  uint32_t blockingMask = kUILayerMask;
  // Graphics turned to face away still take hits.
  bool ignoreReversedGraphics = false;

  std::unique_ptr<engine::Component> Clone() const override;
};

}  // namespace game
