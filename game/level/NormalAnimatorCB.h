#pragma once
// The receiving end of an animation-event timeline on the animated object: its three events
// carry the timeline entry's key to whoever listens (a door that opens at "open").
//
// Content ("type": "NormalAnimatorCB"): no fields; listeners are connected by code.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class NormalAnimatorCB : public engine::Component {
 public:
  using Listener = std::function<void(const std::string&)>;

  std::vector<Listener> OnStartEvt;
  std::vector<Listener> OnEndEvt;
  std::vector<Listener> OnCustomEventEvt;

  void OnStart(const std::string& key) { Invoke(OnStartEvt, key); }
  void OnEnd(const std::string& key) { Invoke(OnEndEvt, key); }
  void CustomEvent(const std::string& key) { Invoke(OnCustomEventEvt, key); }
  // Attack entries have no receiver here.
  void OnAttack(const std::string&) {}

 private:
  static void Invoke(const std::vector<Listener>& listeners, const std::string& key) {
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& listener : snapshot)
      if (listener) listener(key);
  }
};

}  // namespace game
