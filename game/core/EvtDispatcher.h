#pragma once
// The game's publish/subscribe hub. Components and models that hold no reference to each other
// talk through it: a listener subscribes to an event and is called with the event's payload, an
// array of boxed values whose layout each event fixes (see Events.h).
//
// A listener's identity is the pair (target object, handler) (see MemberCallback.h): removal
// works with a freshly bound listener.
// Listeners of one event run last-added first.
//
// The listeners belong to the game's context: each engine's game has its own, and they go with
// it, after everything else of the context (models and services unsubscribe as they go).

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "game/core/Events.h"
#include "game/core/MemberCallback.h"

namespace game {

using EvtArgs = std::vector<std::any>;

using EvtListener = Callback<const EvtArgs&>;

class EvtDispatcher {
 public:
  using Listener = std::shared_ptr<EvtListener>;

  template <class T>
  static Listener Bind(T* target, void (T::*handler)(const EvtArgs&)) {
    return BindMember(target, handler);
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
  using Map = std::map<Events, std::vector<std::shared_ptr<Slot>>>;
  struct Listeners;
  static Map& evts();
};

}  // namespace game
