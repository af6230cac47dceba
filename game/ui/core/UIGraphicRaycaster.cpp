/*
 * Clone() starts from a default raycaster and copies this class's two settings; a new setting
 * needs a line here.
 */
#include "game/ui/core/UIGraphicRaycaster.h"

namespace game {

std::unique_ptr<engine::Component> UIGraphicRaycaster::Clone() const {
  auto copy = std::make_unique<UIGraphicRaycaster>();
  copy->blockingMask = blockingMask;
  copy->ignoreReversedGraphics = ignoreReversedGraphics;
  return copy;
}

}  // namespace game
