/*
 * Turns changes of enabled state and object activity into paired hook calls, and ties coroutines
 * to the component that started them, through the current engine's scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; PropagateActivation calls RunEnable once the
  // object becomes active.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::RunAwake() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  // Activation and SetEnabled can both arrive here, so enableCalled_ keeps OnEnable from running
  // twice without an OnDisable between.
  if (enableCalled_ || !enabled_) return;
  enableCalled_ = true;
  if (!started_) Engine::Current().QueueStart(this);
  OnEnable();
}

void Component::RunDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  OnDisable();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(Id()); }

}  // namespace engine
