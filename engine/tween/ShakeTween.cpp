/*
 * Builds a random path of swings and lets the base class play it. Nothing is drawn at
 * construction: OnStart draws the first path, and OnRewind draws a fresh one whenever a non-yoyo
 * loop moves on to its next cycle. Every path starts and ends at zero offset, so swapping it there
 * causes no jump.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {
namespace {

template <class T>
T Along(float degrees, const T& strength, float magnitude) {
  const float c = std::cos(degrees * kDeg2Rad) * magnitude;
  const float s = std::sin(degrees * kDeg2Rad) * magnitude;
  if constexpr (std::is_same_v<T, float>)
    return strength * c;
  else if constexpr (std::is_same_v<T, Vec2>)
    return {strength.x * c, strength.y * s};
  else
    return {strength.x * c, strength.y * s, 0.0f};
}

}  // namespace

template <class T>
ShakeTween<T>::ShakeTween(Getter get, Setter set, T strength, float duration, Random& random,
                          int vibrato, float randomness, bool fadeOut)
    : OffsetPathTween<T>(std::move(get), std::move(set), duration, Ease::Linear),
      strength_(strength),
      random_(&random),
      count_(OffsetPathTween<T>::SegmentCount(this->Duration(), vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

template <class T>
void ShakeTween<T>::OnStart() {
  OffsetPathTween<T>::OnStart();
  DrawPath();
}

template <class T>
void ShakeTween<T>::DrawPath() {
  std::vector<T> offsets(count_);
  float direction = static_cast<float>(random_->Value() * 360.0);
  for (int i = 0; i < count_ - 1; ++i) {
    // From 30° with randomness 90 the next direction lies between -240° and -60°. The angle is
    // left unwrapped because sine and cosine are periodic.
    if (i > 0) direction = direction - 180.0f + random_->Range(-randomness_, randomness_);
    // When fading with 4 segments, the three swings have magnitudes 1, 0.75 and 0.5.
    const float magnitude = fadeOut_ ? 1.0f - static_cast<float>(i) / count_ : 1.0f;
    offsets[i] = Along(direction, strength_, magnitude);
  }
  // SegmentCount gives at least 2, so there is a last element to zero and at least one swing
  // before it.
  offsets.back() = T{};
  const float d = this->Duration();
  this->SetPath(fadeOut_ ? OffsetPathTween<T>::GrowingSegmentEnds(count_, d)
                         : OffsetPathTween<T>::EqualSegmentEnds(count_, d),
                std::move(offsets));
}

template class ShakeTween<float>;
template class ShakeTween<Vec2>;
template class ShakeTween<Vec3>;

}  // namespace engine
