#pragma once
// A parameterless callback with an identity: the pair (target object, handler), so that a
// listener bound again later compares equal and can be removed. Used by the free update and the
// per-frame hook of the tick service.

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class ActionBase {
 public:
  virtual ~ActionBase() = default;
  virtual void Invoke() = 0;
  virtual bool SameAs(const ActionBase& other) const = 0;
  virtual bool TargetAlive() const { return true; }
};

template <class T>
class MemberAction final : public ActionBase {
 public:
  MemberAction(T* target, void (T::*handler)()) : target_(target), handler_(handler) {
    if constexpr (std::is_base_of_v<engine::Object, T>) ref_ = target;
  }
  void Invoke() override { (target_->*handler_)(); }
  bool SameAs(const ActionBase& other) const override {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const MemberAction&>(other);
    return o.target_ == target_ && o.handler_ == handler_;
  }
  bool TargetAlive() const override {
    if constexpr (std::is_base_of_v<engine::Object, T>) return static_cast<bool>(ref_);
    return true;
  }

 private:
  T* target_;
  void (T::*handler_)();
  engine::Ref<T> ref_;
};

using Action = std::shared_ptr<ActionBase>;

template <class T>
Action BindAction(T* target, void (T::*handler)()) {
  return std::make_shared<MemberAction<T>>(target, handler);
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
