#pragma once
// A parameterless callback with an identity (see MemberCallback.h). Used by the free update and
// the per-frame hook of the tick service.

#include <memory>
#include <vector>

#include "game/core/MemberCallback.h"

namespace game {

using ActionBase = Callback<>;
using Action = std::shared_ptr<ActionBase>;

template <class T>
Action BindAction(T* target, void (T::*handler)()) {
  return BindMember(target, handler);
}

// An ordered list of actions, invoked in the order they were added.
class ActionList {
 public:
  void Add(Action action) { actions_.push_back(std::move(action)); }
  // Removes every action equal to `action`.
  void Remove(const Action& action);
  void Invoke() const;
  size_t size() const { return actions_.size(); }
  void Clear() { actions_.clear(); }

 private:
  std::vector<Action> actions_;
};

}  // namespace game
