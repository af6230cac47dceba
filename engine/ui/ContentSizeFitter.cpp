/*
 * Resizes an element to its own minimum or preferred size on each constrained axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void ContentSizeFitter::Fit(Vec2 parentSize) {
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? def_.horizontalFit : def_.verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    // Measured inside the loop, not ahead of it, so the height query comes after the new width is
    // set.
    const LayoutSizes s = LayoutUtility::Sizes(gameObject(), axis);
    RectLayout::SetSizeWithCurrentAnchors(transform().rect(), axis, mode == FitMode::MinSize ? s.min : s.preferred,
                                          parentSize);
  }
}

}  // namespace engine
