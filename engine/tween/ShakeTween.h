#pragma once
// A shake: the value jitters around its start value and comes back to it. With
// N = max(2, floor(vibrato × duration)) segments, the first direction is random in [0°, 360°)
// and each next one turns back by 180° ± a random angle up to `randomness`; segment i ends at
// strength × (cos, sin) of its direction, scaled by (1 − i/N) when fading out, and the last
// segment ends on the start value. Fading out also makes the segments grow like a punch's;
// otherwise they are equal. Segments are linear unless another ease is set.
//
// The strength is per axis (a Vec3 shake moves x and y; z stays), and a float shake (an angle)
// takes the x part. A new path is drawn at the start of every restart or incremental cycle, so
// an endless shake does not repeat itself.

#include "engine/core/Random.h"
#include "engine/tween/OffsetPathTween.h"

namespace engine {

template <class T>
class ShakeTween final : public OffsetPathTween<T> {
 public:
  using typename OffsetPathTween<T>::Getter;
  using typename OffsetPathTween<T>::Setter;

  // `random` must outlive the tween (the manager's or the engine's source). `vibrato`:
  // vibrations per second; `randomness` in degrees, [0, 180].
  ShakeTween(Getter get, Setter set, T strength, float duration, Random& random,
             int vibrato = 10, float randomness = 90, bool fadeOut = true);

 protected:
  void OnStart() override;
  void OnRewind() override { DrawPath(); }

 private:
  void DrawPath();

  T strength_;
  Random* random_;
  int count_;
  float randomness_;
  bool fadeOut_;
};

extern template class ShakeTween<float>;
extern template class ShakeTween<Vec2>;
extern template class ShakeTween<Vec3>;

}  // namespace engine
