#include "game/core/GameSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/ShaderGlobals.h"
#include "engine/core/Time.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameContext.h"
#include "game/persistence/DataContral.h"

namespace game {

// The listeners of the running game (its context): a new engine starts with none.
struct GameSupport::Listeners {
  ActionList onUpdate;
  std::vector<ActionList> buckets = std::vector<ActionList>(FreeUpdateCount);
};

ActionList& GameSupport::OnUpdate() { return GameContext::Get().Slot<Listeners>().onUpdate; }

std::vector<ActionList>& GameSupport::FreeUpdateBuckets() { return GameContext::Get().Slot<Listeners>().buckets; }

void GameSupport::AddListener_FreeUpdate(Action listener) {
  int& next = AddIndex.get();
  next %= FreeUpdateCount;
  FreeUpdateBuckets()[static_cast<size_t>(next)].Add(std::move(listener));
  next += 1;
}

void GameSupport::RemoveListener_FreeUpdate(const Action& listener) {
  for (ActionList& bucket : FreeUpdateBuckets()) bucket.Remove(listener);
}

void GameSupport::ResetListeners() {
  for (ActionList& bucket : FreeUpdateBuckets()) bucket.Clear();
  OnUpdate().Clear();
  AddIndex = 0;
  RunIndex = 0;
}

void GameSupport::Awake() {
  Inst = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void GameSupport::OnDestroy() {
  // Leaves Inst alone when a later instance has already replaced this one.
  if (Inst == this) Inst = nullptr;
}

void GameSupport::Update() {
  const float dt = engine::Time::deltaTime();

  SecondTimeValue += dt;
  if (SecondTimeValue >= 1) {
    SecondTimeValue = 0;
    EvtDispatcher::Trigger(Events::OnTimeChange);
    SaveTimeValue += 1;
    if (SaveTimeValue > 60) {
      SaveTimeValue = 0;
      DataContral::SaveData();
    }
  }

  OnUpdate().Invoke();

  FreeTimeValue += dt;
  if (FreeTimeValue >= 0.02f) {
    // Resetting to zero means at most one bucket per frame: a 0.1 s frame still runs one, not
    // five.
    FreeTimeValue = 0;
    FreeUpdateBuckets()[static_cast<size_t>(RunIndex)].Invoke();
    RunIndex = (RunIndex + 1) % FreeUpdateCount;
  }

  ScaleTimeValue += engine::Time::unscaledDeltaTime();
  if (ScaleTimeValue >= 1) ScaleTimeValue = 0;
  engine::ShaderGlobals::SetFloat("globalUnscaledTime", ScaleTimeValue);
}

void GameSupport::OnApplicationFocus(bool) { DataContral::SaveData(); }

void GameSupport::OnApplicationQuit() { DataContral::SaveData(); }

}  // namespace game
