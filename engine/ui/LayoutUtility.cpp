/*
 * Merges the answers of an object's enabled components into one set of sizes. Minimum, preferred
 * and flexible are judged separately, so a component that overrides one leaves the others to lower
 * priorities.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

struct Best {
  float value = -1;
  int priority = -1000000;

  // Priority beats size: 40 offered at priority 0 loses to 25 at priority 1. A negative value
  // returns early, so it cannot block a lower priority.
  void Offer(float v, int p) {
    if (v < 0) return;
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority) {
      value = std::max(value, v);
    }
  }
};

}  // namespace

LayoutSizes LayoutUtility::Sizes(GameObject& object, int axis) {
  Best min, preferred, flexible;
  for (const auto& [c, element] : UISystem::Get().PartsOf(object).layoutInputs) {
    if (!c->enabled() || c->IsDestroying()) continue;
    const LayoutSizes s = element->LayoutInput(axis);
    const int p = element->layoutPriority();
    min.Offer(s.min, p);
    preferred.Offer(s.preferred, p);
    flexible.Offer(s.flexible, p);
  }
  LayoutSizes out;
  // Nobody having an opinion leaves -1, which becomes 0 here.
  out.min = std::max(0.0f, min.value);
  out.preferred = std::max(out.min, preferred.value);
  out.flexible = std::max(0.0f, flexible.value);
  return out;
}

bool LayoutUtility::TakesPartInLayout(const GameObject& object) {
  if (!object.activeInHierarchy() || object.IsDestroying()) return false;
  const LayoutElement* element = UISystem::Get().PartsOf(object).layoutElement;
  // A disabled LayoutElement cannot exclude its object.
  return !(element && element->enabled() && !element->IsDestroying() && element->def().ignoreLayout);
}

}  // namespace engine
