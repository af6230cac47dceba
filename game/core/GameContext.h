#pragma once
// The game's state that has one instance per running game: the live controllers and screens
// (`UIRoot::Inst`, `MainGameControl::Inst` ...), DataContral's records, models and flags, the
// event listeners, the badge tree, the tips' host, the boot's stage, the ad facade's channels,
// the finish screen's snapshot and the hooks the layers install into each other. It is one
// subsystem of the engine, so it dies with the engine and a new engine (a test, a simulated
// level) starts from nothing. The familiar static names are thin accessors onto it:
// ContextPtr, ContextValue and ContextHook below.
//
// Model code also runs without an engine (model tests, tools); it then reaches a standalone
// context, which ResetGameState (game/GameState.h) clears.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace engine {
class Engine;
}

namespace game {

// When a value of the context goes, relative to the others, as the context is torn down (with
// its engine, or by ClearStandalone). A value type declares its rank as
// `static constexpr ContextTeardown kTeardown = ...`; without one it goes with the rest.
enum class ContextTeardown {
  First,        // what still reaches into the context as it goes: the data hub, whose models
                // unsubscribe from the event dispatcher
  WithTheRest,  // newest first
  Last,         // what the others reach as they go: the dispatcher's listeners
};

class GameContext {
 public:
  // A game is played by pointing: the engine's UI event system (and the input before it) comes
  // with the game's context, so pointer state is ready before the first press is read, whichever
  // object happens to reach the context first.
  explicit GameContext(engine::Engine& engine);
  GameContext() = default;
  ~GameContext() { Clear(); }
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // The context of the current engine, or the standalone one when no engine exists.
  static GameContext& Get();

  // This context's one value of type T, default-constructed on first use.
  template <class T>
  T& Slot() {
    const std::type_index key(typeid(T));
    if (auto it = slots_.find(key); it != slots_.end()) return *static_cast<T*>(it->second.value);
    auto made = std::make_unique<T>();
    T* value = made.get();
    slots_.emplace(key, Held{made.release(), [](void* p) { delete static_cast<T*>(p); }, TeardownOf<T>(), ++made_});
    return *value;
  }

  // Drops every value of the standalone context (see ResetGameState).
  static void ClearStandalone();

 private:
  struct Held {
    void* value = nullptr;  // owned
    void (*destroy)(void*) = nullptr;
    ContextTeardown teardown = ContextTeardown::WithTheRest;
    unsigned long long order = 0;  // of creation
  };

  template <class T>
  static constexpr ContextTeardown TeardownOf() {
    if constexpr (requires { T::kTeardown; })
      return T::kTeardown;
    else
      return ContextTeardown::WithTheRest;
  }

  // Destroys every value in teardown order, each while it can still be reached (a model's
  // destructor unsubscribing finds the listeners still there); a value made meanwhile goes too.
  void Clear();

  std::unordered_map<std::type_index, Held> slots_;
  unsigned long long made_ = 0;
};

// A "the one live T" pointer kept in the context: reads, writes and `->` as the raw static
// pointer it replaces (`UIRoot::Inst = this`, `if (UIRoot::Inst) UIRoot::Inst->Add<...>()`).
template <class T>
class ContextPtr {
 public:
  ContextPtr& operator=(T* value) {
    Get() = value;
    return *this;
  }
  operator T*() const { return Get(); }
  T* get() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

 private:
  struct Held {
    T* value = nullptr;
  };
  static T*& Get() { return GameContext::Get().Slot<Held>().value; }
};

// A flag or small value kept in the context, starting at `Initial` in each game; used as the
// static it replaces (`UIRoot::CanShowPanel = false`, `if (S0::stage == ...)`). `Tag` tells
// apart values of the same type. `Initial` is converted to T; give a float's start as an integer
// (clang 14 takes no floating-point template arguments).
struct ValueInitialised {};
template <class Tag, class T, auto Initial = ValueInitialised{}>
class ContextValue {
 public:
  ContextValue& operator=(T value) {
    Get() = std::move(value);
    return *this;
  }
  operator const T&() const { return Get(); }
  // The value itself, to change in place (a queue, a string).
  T& get() const { return Get(); }
  // Reaches through to the value's members (or, for a pointer, to what it points at).
  decltype(auto) operator->() const {
    if constexpr (std::is_pointer_v<T>)
      return Get();
    else
      return &Get();
  }

 private:
  struct Held {
    T value = First();
  };
  static T First() {
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(Initial)>, ValueInitialised>)
      return T{};
    else
      return T(Initial);
  }
  static T& Get() { return GameContext::Get().Slot<Held>().value; }
};

// A hook (a std::function) kept in the context, used as the static std::function it replaces.
// `Tag` tells apart hooks of the same signature.
template <class Tag, class Fn>
class ContextHook {
 public:
  template <class F>
  ContextHook& operator=(F&& fn) {
    Get() = std::forward<F>(fn);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(Get()); }
  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return Get()(std::forward<Args>(args)...);
  }
  operator const Fn&() const { return Get(); }

 private:
  struct Held {
    Fn fn;
  };
  static Fn& Get() { return GameContext::Get().Slot<Held>().fn; }
};

}  // namespace game
