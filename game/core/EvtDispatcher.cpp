#include "game/core/EvtDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/core/GameContext.h"

namespace game {

// The context's listener map. Models and services unsubscribe from their destructors, also
// while the context is torn down, so it goes last.
struct EvtDispatcher::Listeners {
  static constexpr ContextTeardown kTeardown = ContextTeardown::Last;
  Map evts;
};

EvtDispatcher::Map& EvtDispatcher::evts() { return GameContext::Get().Slot<Listeners>().evts; }

const EvtArgs& EvtDispatcher::Empty() {
  static const EvtArgs empty;
  return empty;
}

void EvtDispatcher::AddListener(Events evt, Listener listener) {
  auto slot = std::make_shared<Slot>();
  slot->listener = std::move(listener);
  evts()[evt].push_back(std::move(slot));
}

void EvtDispatcher::RemoveListener(Events evt, const Listener& listener) {
  auto it = evts().find(evt);
  if (it == evts().end()) return;
  auto& list = it->second;
  for (size_t i = list.size(); i-- > 0;) {
    Slot& slot = *list[i];
    const bool equal = slot.listener && listener ? slot.listener->SameAs(*listener) : slot.listener == listener;
    if (equal) {
      slot.removed = true;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void EvtDispatcher::RemoveListener(Events evt) {
  auto it = evts().find(evt);
  if (it == evts().end()) return;
  for (auto& slot : it->second) slot->removed = true;
  evts().erase(it);
}

void EvtDispatcher::RemoveAllListener() {
  for (auto& [evt, list] : evts())
    for (auto& slot : list) slot->removed = true;
  evts().clear();
}

bool EvtDispatcher::HasEvent(Events evt) { return evts().count(evt) > 0; }

void EvtDispatcher::Trigger(Events evt, const EvtArgs& args) {
  auto it = evts().find(evt);
  if (it == evts().end()) return;
  // Walk a copy: listeners may add or remove entries (their own or any other) while we walk,
  // and the removed flag keeps a removed entry from running after its removal.
  const std::vector<std::shared_ptr<Slot>> snapshot = it->second;
  for (size_t i = snapshot.size(); i-- > 0;) {
    Slot& slot = *snapshot[i];
    if (slot.removed) continue;
    if (!slot.listener) {
      engine::Log::Error("evt is NULL!!");
      continue;
    }
    if (!slot.listener->TargetAlive()) {
      engine::Log::Warning(std::string("a destroyed object still listens to ") + std::string(EventName(evt)) +
                           "; skipped");
      continue;
    }
    try {
      slot.listener->Invoke(args);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("listener of ") + std::string(EventName(evt)) + " failed: " + e.what());
    }
  }
}

}  // namespace game
