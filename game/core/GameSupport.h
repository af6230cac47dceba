#pragma once
// The tick service: turns frames into the game's own clocks.
//  - a one-second tick of game time, published as Events::OnTimeChange (the excess of a long
//    frame is dropped, so ticks drift later under a low frame rate);
//  - an autosave on every 61st tick;
//  - the free update: low-priority polling handlers spread over five buckets, one bucket per
//    step of at least 0.02 s of game time, so each handler runs every fifth step;
//  - the shader clock "globalUnscaledTime", a 0-to-1 saw wave of real time;
//  - saving on focus changes and on quit (the screens tell the player when saves fail).
// Game time stops with the time scale (during an advertisement); the shader clock does not.

#include <vector>

#include "engine/core/Component.h"
#include "game/core/Action.h"
#include "game/core/GameContext.h"

namespace game {

class GameSupport : public engine::Component {
 public:
  static inline ContextPtr<GameSupport> Inst;

  static constexpr int FreeUpdateCount = 5;

  float SaveTimeValue = 0;
  float SecondTimeValue = 0;
  float FreeTimeValue = 0;
  float ScaleTimeValue = 0;
  // Where the next free-update listener goes (taken modulo the bucket count when used), and the
  // bucket that runs at the next step. Game-wide (in the game context), like the buckets:
  // listeners may register before the service's object exists.
  static inline ContextValue<struct FreeUpdateAddIndex, int, 0> AddIndex;
  static inline ContextValue<struct FreeUpdateRunIndex, int, 0> RunIndex;

  // Every-frame hook for components without an Update of their own.
  static ActionList& OnUpdate();

  // Puts the listener in the next bucket in rotation.
  static void AddListener_FreeUpdate(Action listener);
  template <class T>
  static void AddListener_FreeUpdate(T* target, void (T::*handler)()) {
    AddListener_FreeUpdate(BindAction(target, handler));
  }
  // Removes every equal listener from every bucket.
  static void RemoveListener_FreeUpdate(const Action& listener);
  template <class T>
  static void RemoveListener_FreeUpdate(T* target, void (T::*handler)()) {
    RemoveListener_FreeUpdate(BindAction(target, handler));
  }
  static const std::vector<ActionList>& FreeUpdateList() { return FreeUpdateBuckets(); }
  // Empties the buckets and the per-frame hook and starts the rotation again (a restart of the
  // boot scene, tests).
  static void ResetListeners();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  struct Listeners;
  static std::vector<ActionList>& FreeUpdateBuckets();
};

}  // namespace game
