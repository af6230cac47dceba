/*
 * Forwards the static clock calls to the state of whichever engine is current when the call is
 * made. During a fixed step deltaTime and time answer with the fixed-step values, while the
 * unscaled and real-time clocks read the same in both phases.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

static const TimeState& T() { return Engine::Current().time(); }

float Time::deltaTime() {
  const TimeState& t = T();
  return t.inFixedStep ? TimeState::kFixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::time() {
  const TimeState& t = T();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return T().unscaledTime; }
double Time::fixedTime() { return T().fixedTime; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
uint64_t Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
// Negative scales become 0, so timeScale keeps its rule of never dropping below zero.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
int Time::targetFrameRate() { return Engine::Current().targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }

}  // namespace engine
