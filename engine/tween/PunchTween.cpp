/*
 * Computes the whole swing path once, at construction, and leaves the start value, timing and
 * easing to the base class, so repeated cycles replay the same swings.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>

namespace engine {

template <class T>
PunchTween<T>::PunchTween(Getter get, Setter set, T punch, float duration, int vibrato,
                          float elasticity)
    : OffsetPathTween<T>(std::move(get), std::move(set), duration, Ease::OutQuad) {
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  const int n = OffsetPathTween<T>::SegmentCount(this->Duration(), vibrato);
  std::vector<T> offsets(n);
  for (int i = 0; i < n; ++i) {
    // With n = 4, punch 10 and elasticity 0.5 the offsets are 10, -3.75, 5 and 0.
    const float fade = 1.0f - static_cast<float>(i) / n;
    // The last segment is tested first because with n = 2 it is also an odd one, and it must
    // return to zero.
    if (i == n - 1)
      offsets[i] = T{};
    else if (i == 0)
      offsets[i] = punch;
    else if (i % 2 == 1)
      offsets[i] = punch * (-fade * elasticity);
    else
      offsets[i] = punch * fade;
  }
  this->SetPath(OffsetPathTween<T>::GrowingSegmentEnds(n, this->Duration()), std::move(offsets));
}

template class PunchTween<float>;
template class PunchTween<Vec2>;
template class PunchTween<Vec3>;

}  // namespace engine
