#pragma once
// A punch: the value is knocked by a vector and springs back to where it was, swinging past it
// less and less. With N = max(2, floor(vibrato × duration)) segments, segment i lasts
// 2d(i + 1)/(N(N + 1)) (the swings slow down) and ends at the offset
//   punch                      for i = 0,
//   −punch (1 − i/N) elasticity for odd i,
//   +punch (1 − i/N)            for even i > 0,
//   0                           for the last segment.
// Each segment eases with the tween's ease, OutQuad unless set. Used for the press squash of a
// button, the swell of a popup and the bump of a currency icon.

#include "engine/tween/OffsetPathTween.h"

namespace engine {

template <class T>
class PunchTween final : public OffsetPathTween<T> {
 public:
  using typename OffsetPathTween<T>::Getter;
  using typename OffsetPathTween<T>::Setter;

  // `vibrato`: vibrations per second; `elasticity` in [0, 1] (clamped): how far the swings
  // against the punch go, 0 = never past the start value.
  PunchTween(Getter get, Setter set, T punch, float duration, int vibrato = 10,
             float elasticity = 1);
};

extern template class PunchTween<float>;
extern template class PunchTween<Vec2>;
extern template class PunchTween<Vec3>;

}  // namespace engine
