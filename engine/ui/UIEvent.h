#pragma once
// A list of listeners that a widget raises (a button's onClick, a slider's onValueChanged).
// Listeners run in the order they were added. Adding or removing listeners while the event runs
// is safe: added ones wait for the next Invoke, removed ones do not run again.
//
//   const UIEvent<>::ListenerId id = button->onClick.AddListener([this] { CloseBtnCB(); });
//   button->onClick.RemoveListener(id);

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;  // 0 is never handed out

  ListenerId AddListener(Listener listener) {
    if (!listener) return 0;
    entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
    return lastId_;
  }
  // False when no listener has this id (removed already, or never added).
  bool RemoveListener(ListenerId id) {
    for (Entry& e : entries_) {
      if (e.id == id && e.fn) {
        e.fn.reset();
        Compact();
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() {
    for (Entry& e : entries_) e.fn.reset();
    Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.fn ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      // Holding the function keeps it alive if its listener removes itself while running.
      std::shared_ptr<Listener> fn = entries_[i].fn;
      if (fn) (*fn)(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id = 0;
    std::shared_ptr<Listener> fn;  // null once removed
  };
  void Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
  }

  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
