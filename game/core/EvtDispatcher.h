#pragma once
// The game's publish/subscribe hub. Components and models that hold no reference to each other
// talk through it: a listener subscribes to an event and is called with the event's payload, an
// array of boxed values whose layout each event fixes (see Events.h).
//
// A listener's identity is the pair (target object, handler): two listeners built separately for
// the same handler on the same object are equal, so removal works with a freshly bound listener.
// Listeners of one event run last-added first.

#include <any>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/Events.h"

namespace game {

using EvtArgs = std::vector<std::any>;

class EvtListener {
 public:
  virtual ~EvtListener() = default;
  virtual void Invoke(const EvtArgs& args) = 0;
  virtual bool SameAs(const EvtListener& other) const = 0;
  // False once the target is known to be gone (a destroyed component that never unsubscribed).
  virtual bool TargetAlive() const { return true; }
};

template <class T>
class MemberEvtListener final : public EvtListener {
 public:
  using Handler = void (T::*)(const EvtArgs&);
  MemberEvtListener(T* target, Handler handler) : target_(target), handler_(handler) {
    if constexpr (std::is_base_of_v<engine::Object, T>) ref_ = target;
  }

  void Invoke(const EvtArgs& args) override { (target_->*handler_)(args); }
  bool SameAs(const EvtListener& other) const override {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const MemberEvtListener&>(other);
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

class EvtDispatcher {
 public:
  using Listener = std::shared_ptr<EvtListener>;

  template <class T>
  static Listener Bind(T* target, void (T::*handler)(const EvtArgs&)) {
    return std::make_shared<MemberEvtListener<T>>(target, handler);
  }

  // Appends the listener (no duplicate check: added twice, it runs twice). A null listener is
  // kept and reported when the event is triggered.
  static void AddListener(Events evt, Listener listener);
  template <class T>
  static void AddListener(Events evt, T* target, void (T::*handler)(const EvtArgs&)) {
    AddListener(evt, Bind(target, handler));
  }
  // Removes every copy of the listener; the event keeps its (possibly empty) list.
  static void RemoveListener(Events evt, const Listener& listener);
  template <class T>
  static void RemoveListener(Events evt, T* target, void (T::*handler)(const EvtArgs&)) {
    RemoveListener(evt, Bind(target, handler));
  }
  // Forgets the event and its listeners.
  static void RemoveListener(Events evt);
  static void RemoveAllListener();
  // Whether the event ever had a listener added (true also when its list is now empty).
  static bool HasEvent(Events evt);
  // Calls the listeners present when the trigger starts, last-added first. A listener removed
  // during the trigger (by itself or another) is not called afterwards; one added during it
  // waits for the next trigger.
  static void Trigger(Events evt, const EvtArgs& args = Empty());

  // The one shared empty payload.
  static const EvtArgs& Empty();

 private:
  struct Slot {
    Listener listener;
    bool removed = false;
  };
  static std::map<Events, std::vector<std::shared_ptr<Slot>>>& evts();
};

}  // namespace game
