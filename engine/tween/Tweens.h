#pragma once
// Builders for the generic tweens. Each returns the tween unowned, to be configured with the
// chained setters of Tween and then handed to TweenManager::Add or a Sequence:
//
//   auto pop = Tweens::To(getScale, setScale, Vec3{1, 1, 1}, 0.3f);
//   pop->SetEase(Ease::OutBack).SetDelay(0.2f);
//   tweens.Add(std::move(pop));
//
// Values are reached through getters and setters; supported kinds are float, Vec2, Vec3 and
// Color for To/FromTo/By, and float, Vec2, Vec3 for Punch and Shake. Start values are read when
// a tween starts (after its delay, or when its sequence reaches it), not when it is built.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Random.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Tweens {
 public:
  // T is taken from the end value, so lambdas convert without naming the kind.
  template <class T>
  using Getter = std::function<std::type_identity_t<T>()>;
  template <class T>
  using Setter = std::function<void(const std::type_identity_t<T>&)>;

  // From the current value to `end` over `duration` seconds (OutQuad unless set).
  template <class T>
  static std::unique_ptr<ValueTween<T>> To(Getter<T> get, Setter<T> set, T end, float duration) {
    return std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration);
  }

  // From `from` to `to`; nothing is read.
  template <class T>
  static std::unique_ptr<ValueTween<T>> FromTo(Setter<T> set, T from, T to, float duration) {
    auto tween = std::make_unique<ValueTween<T>>(nullptr, std::move(set), to, duration);
    tween->SetStartValue(from);
    return tween;
  }

  // From the current value to the current value + `change`.
  template <class T>
  static std::unique_ptr<ValueTween<T>> By(Getter<T> get, Setter<T> set, T change,
                                           float duration) {
    auto tween = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), change, duration);
    tween->SetRelative();
    return tween;
  }

  // Turns an angle in degrees to `targetDegrees` the shortest way: by the difference wrapped
  // into (−180°, 180°] (350° → 10° turns +20°). The setter receives the unwrapped angle.
  static std::unique_ptr<ValueTween<float>> RotateTo(Getter<float> get, Setter<float> set,
                                                     float targetDegrees, float duration);

  // Knocks the value by `punch` and springs back; see PunchTween.
  template <class T>
  static std::unique_ptr<PunchTween<T>> Punch(Getter<T> get, Setter<T> set, T punch,
                                              float duration, int vibrato = 10,
                                              float elasticity = 1) {
    return std::make_unique<PunchTween<T>>(std::move(get), std::move(set), punch, duration,
                                           vibrato, elasticity);
  }

  // Jitters the value by up to `strength` per axis; see ShakeTween. `random` must outlive the
  // tween (TweenManager::random() does).
  template <class T>
  static std::unique_ptr<ShakeTween<T>> Shake(Getter<T> get, Setter<T> set, T strength,
                                              float duration, Random& random, int vibrato = 10,
                                              float randomness = 90, bool fadeOut = true) {
    return std::make_unique<ShakeTween<T>>(std::move(get), std::move(set), strength, duration,
                                           random, vibrato, randomness, fadeOut);
  }

  static std::unique_ptr<Sequence> NewSequence() { return std::make_unique<Sequence>(); }

  // Runs `callback` after `seconds` (scaled time unless SetRealTime).
  static std::unique_ptr<Sequence> DelayedCall(float seconds, Tween::Callback callback);
};

}  // namespace engine
