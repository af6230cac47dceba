/*
 * Measures absences by keeping a local time stamp fresh in the game record and subtracting it from
 * the current time. Init subscribes the stamping to the time event and takes the first
 * measurement; later ones follow each regained focus. A measurement reads the old stamp, writes a
 * new one and then publishes the seconds.
 */
#include "game/core/OfflineControl.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/DateTimeStamp.h"
#include "game/persistence/GameInfo.h"

namespace game {

void OfflineControl::Awake() {
  Inst = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void OfflineControl::OnDestroy() {
  // The listener is added in Init alone, so IsInit tells whether there is one to remove.
  if (IsInit) EvtDispatcher::RemoveListener(Events::OnTimeChange, this, &OfflineControl::SaveTime);
  if (Inst == this) Inst = nullptr;
}

void OfflineControl::Init() {
  EvtDispatcher::AddListener(Events::OnTimeChange, this, &OfflineControl::SaveTime);
  if (!Data) Data = DataContral::gameData;
  CheckOffline();
  IsInit = true;
}

void OfflineControl::SaveTime(const EvtArgs&) {
  if (Data) Data->OfflineTime = DateTimeStamp::Now(engine::Engine::Current().clock());
}

double OfflineControl::GetOfflineTime() const {
  engine::Clock& clock = engine::Engine::Current().clock();
  const GameInfo* info = DataContral::gameData ? DataContral::gameData : Data;
  if (!info) return 0;
  return clock.LocalNow().SecondsSince(DateTimeStamp::ToLocal(clock, info->OfflineTime));
}

void OfflineControl::CheckOffline() {
  if (!Data) return;
  // Without an earlier stamp there is no absence to measure: the first stamp is written and no
  // event is sent.
  if (Data->OfflineTime == DateTimeStamp::kNever) {
    SaveTime(EvtDispatcher::Empty());
    OfflineTime = 0;
    return;
  }
  // Measured before the new stamp is written; the other order would give about 0 every time.
  OfflineTime = static_cast<float>(GetOfflineTime());
  SaveTime(EvtDispatcher::Empty());
  EvtDispatcher::Trigger(Events::OnOfflineBack, {std::any(OfflineTime)});
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(OfflineTime));
  engine::Log::Info(std::string("Offline") + seconds);
}

void OfflineControl::OnApplicationFocus(bool hasFocus) {
  // Losing focus does nothing here (the tick service saves); coming back measures the absence.
  if (IsInit && hasFocus) CheckOffline();
}

}  // namespace game
