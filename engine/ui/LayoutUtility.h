#pragma once
// Reads the sizes an object asks for from its layout elements (images, texts, layout groups,
// LayoutElement): for each value the answer of the highest priority that has an opinion, the
// largest among equals; the minimum is at least 0, the preferred size at least the minimum.

#include "engine/ui/ILayoutElement.h"

namespace engine {

class GameObject;

class LayoutUtility {
 public:
  // axis 0 = width, 1 = height; canvas units; every field ≥ 0.
  static LayoutSizes Sizes(GameObject& object, int axis);
  // Inactive objects and those whose LayoutElement says so take no part in their parent's layout.
  static bool TakesPartInLayout(const GameObject& object);
};

}  // namespace engine
