#pragma once
// A tween of one value from a start to an end value: a float (alpha, a progress, an angle), a
// Vec2 (a size), a Vec3 (a position, a scale) or a Color. The value is read through a getter
// and written through a setter, so anything can be animated; the object model's builders wrap
// transforms, images and canvas groups in them.
//
// The start is the value read when the tween starts (after its delay), unless one is given.
// The end is an absolute value, a change relative to the start, or, for angles in degrees, a
// target reached the shortest way round: the change is wrapped into (−180°, 180°].

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  enum class EndMode {
    Absolute,       // end is the value to reach
    Relative,       // end is a change added to the start value
    ShortestAngle,  // end is an angle in degrees reached by the shortest turn (float only)
  };

  // `get` may be empty when a start value is given.
  ValueTween(Getter get, Setter set, T end, float duration);

  // Plays from `start` instead of the value read when the tween starts.
  ValueTween& SetStartValue(T start);
  ValueTween& SetEndMode(EndMode mode);
  ValueTween& SetRelative(bool relative = true) {
    return SetEndMode(relative ? EndMode::Relative : EndMode::Absolute);
  }

  // The values of the cycle now playing; meaningful once the tween has started.
  const T& StartValue() const { return start_; }
  const T& EndValue() const { return end_; }

 protected:
  void OnStart() override;
  void Render(float cycleTime, bool silent) override;
  void OnIncrement(int cycles) override;

 private:
  Getter get_;
  Setter set_;
  T target_;  // the end as given
  T start_{};
  T end_{};
  bool hasStart_ = false;
  EndMode mode_ = EndMode::Absolute;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

}  // namespace engine
