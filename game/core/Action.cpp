#include "game/core/Action.h"

#include <algorithm>

namespace game {

void ActionList::Remove(const Action& action) {
  if (!action) return;
  std::erase_if(actions_, [&](const Action& a) { return a && a->SameAs(*action); });
}

void ActionList::Invoke() const {
  // A copy: handlers may add or remove actions of this list while it runs.
  const std::vector<Action> snapshot = actions_;
  for (const Action& a : snapshot) {
    if (a && a->TargetAlive()) a->Invoke();
  }
}

}  // namespace game
