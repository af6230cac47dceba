/*
 * Decides whether an object may be interacted with by checking the canvas groups from the object
 * up to its topmost parent.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  const UISystem& ui = UISystem::Get();
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (const CanvasGroup* group : ui.PartsOf(*o).groups) {
      if (!group->enabled() || group->IsDestroying()) continue;
      // Tested before ignoreParentGroups, so a non-interactable group refuses even when it ignores
      // its parents.
      if (!group->interactable()) return false;
      if (group->ignoreParentGroups()) return true;
    }
  }
  return true;
}

}  // namespace engine
