#include "game/core/GameSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/ShaderGlobals.h"
#include "engine/core/Time.h"
#include "game/core/EvtDispatcher.h"
#include "game/persistence/DataContral.h"
#include "game/screens/LoadPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/TipPanel.h"

namespace game {
namespace {

constexpr const char* kSaveFailedText = "无法保存进度，请检查存储空间";

}  // namespace

ActionList& GameSupport::OnUpdate() {
  static ActionList list;
  return list;
}

std::vector<ActionList>& GameSupport::FreeUpdateBuckets() {
  static std::vector<ActionList> buckets(FreeUpdateCount);
  return buckets;
}

void GameSupport::AddListener_FreeUpdate(Action listener) {
  AddIndex %= FreeUpdateCount;
  FreeUpdateBuckets()[static_cast<size_t>(AddIndex)].Add(std::move(listener));
  AddIndex += 1;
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
    FreeTimeValue = 0;
    FreeUpdateBuckets()[static_cast<size_t>(RunIndex)].Invoke();
    RunIndex = (RunIndex + 1) % FreeUpdateCount;
  }

  WarnWhenSavesFail();

  ScaleTimeValue += engine::Time::unscaledDeltaTime();
  if (ScaleTimeValue >= 1) ScaleTimeValue = 0;
  engine::ShaderGlobals::SetFloat("globalUnscaledTime", ScaleTimeValue);
}

void GameSupport::WarnWhenSavesFail() {
  const std::uint64_t failures = DataContral::SaveFailures();
  if (failures == seenSaveFailures_ || !UIRoot::Inst) return;
  // The loading screen would hide the toast: it waits until the screen is gone.
  if (const LoadPanel* loading = UIRoot::Inst->Get<LoadPanel>(); loading && loading->gameObject().activeInHierarchy())
    return;
  seenSaveFailures_ = failures;
  const double now = engine::Time::realtimeSinceStartup();
  if (now - lastSaveWarning_ < kSaveWarningSeconds) return;
  lastSaveWarning_ = now;
  if (TipPanel* tip = UIRoot::Inst->Add<TipPanel>()) tip->Show(kSaveFailedText, nullptr);
}

void GameSupport::OnApplicationFocus(bool) { DataContral::SaveData(); }

void GameSupport::OnApplicationQuit() { DataContral::SaveData(); }

}  // namespace game
