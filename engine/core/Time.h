#pragma once
// The engine's clocks as the game reads them. All values are in seconds. Static accessors read
// the current engine's state, so game code writes Time::deltaTime() as it would anywhere else.

#include <cstdint>

namespace engine {

struct TimeState {
  float timeScale = 1.0f;  // >= 0; 0 stops game time (fixed steps, scaled waits and tweens)
  float deltaTime = 0;          // scaled; fixedDeltaTime inside FixedUpdate
  float unscaledDeltaTime = 0;  // real time since the previous frame
  double time = 0;              // scaled time since start; fixedTime inside FixedUpdate
  double unscaledTime = 0;
  double fixedTime = 0;
  double realtimeSinceStartup = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;

  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame never advances game time by more than this, which caps the fixed-step catch-up.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  // A timed wait (a routine's, a sequence callback counted like one) is over once less than this
  // is left of it, so that 5 frames of 0.02 s finish a 0.1 s wait despite rounding. Seconds.
  static constexpr double kWaitTolerance = 1e-6;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
  static float maximumDeltaTime() { return TimeState::kMaximumDeltaTime; }
  static double time();
  static double unscaledTime();
  static double fixedTime();
  static double realtimeSinceStartup();
  static uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  // The frame rate the game asks for; the window driver honours it, headless runs ignore it.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
