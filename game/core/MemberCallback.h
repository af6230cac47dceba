#pragma once
// A callback with an identity: the pair (target object, member handler). Two callbacks built
// separately for the same handler on the same object compare equal, so a listener can be removed
// with a freshly bound copy. The tick service's update hooks (Action.h) and the event hub's
// listeners (EvtDispatcher.h) are both made of these.

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

template <class... Args>
class Callback {
 public:
  virtual ~Callback() = default;
  virtual void Invoke(Args... args) = 0;
  virtual bool SameAs(const Callback& other) const = 0;
  // False once the target is known to be gone (a destroyed component that never unsubscribed).
  virtual bool TargetAlive() const { return true; }
};

template <class T, class... Args>
class MemberCallback final : public Callback<Args...> {
 public:
  using Handler = void (T::*)(Args...);
  MemberCallback(T* target, Handler handler) : target_(target), handler_(handler) {
    if constexpr (std::is_base_of_v<engine::Object, T>) ref_ = target;
  }

  void Invoke(Args... args) override { (target_->*handler_)(args...); }
  bool SameAs(const Callback<Args...>& other) const override {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const MemberCallback&>(other);
    return o.target_ == target_ && o.handler_ == handler_;
  }
  bool TargetAlive() const override {
    if constexpr (std::is_base_of_v<engine::Object, T>) return static_cast<bool>(ref_);
    return true;
  }

 private:
  T* target_;
  Handler handler_;
  engine::Ref<T> ref_;  // only for engine objects: lets a dead target be skipped safely
};

template <class T, class... Args>
std::shared_ptr<Callback<Args...>> BindMember(T* target, void (T::*handler)(Args...)) {
  return std::make_shared<MemberCallback<T, Args...>>(target, handler);
}

}  // namespace game
