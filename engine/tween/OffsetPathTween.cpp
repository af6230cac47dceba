/*
 * Moves a value along a chain of timed offsets that begins and ends at the value read on start. A
 * derived tween supplies the segment ends and offsets through SetPath, and OnStart fixes the base
 * value. Render then looks up the segment for the given time and writes base plus offset through
 * the setter. It keeps no position between calls, so times may jump or run backwards.
 */
#include "engine/tween/OffsetPathTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <class T>
OffsetPathTween<T>::OffsetPathTween(Getter get, Setter set, float duration, Ease defaultEase)
    : Tween(duration, defaultEase), get_(std::move(get)), set_(std::move(set)) {
  if (!get_ || !set_) ReportMisuse("punch or shake needs both a getter and a setter");
}

template <class T>
int OffsetPathTween<T>::SegmentCount(float duration, int vibrato) {
  // The product is taken in double with a little slack: 10 vibrations over 0.7 s are 7
  // segments, although 0.7f × 10 is a hair below 7 in exact arithmetic.
  const double product = static_cast<double>(vibrato) * static_cast<double>(duration);
  const double n = std::floor(product + 1e-4);
  return n < 2 ? 2 : static_cast<int>(std::min(n, 100000.0));
}

template <class T>
std::vector<float> OffsetPathTween<T>::GrowingSegmentEnds(int count, float duration) {
  // Segment lengths are in the ratio 1 : 2 : ... : N. For 3 segments over 0.6 s the unit is 0.1,
  // and the ends are 0.1, 0.3 and 0.6.
  std::vector<float> ends(count);
  const double unit = 2.0 * duration / (static_cast<double>(count) * (count + 1));
  double at = 0;
  for (int i = 0; i < count; ++i) {
    at += unit * (i + 1);
    ends[i] = static_cast<float>(at);
  }
  ends.back() = duration;
  return ends;
}

template <class T>
std::vector<float> OffsetPathTween<T>::EqualSegmentEnds(int count, float duration) {
  std::vector<float> ends(count);
  for (int i = 0; i < count; ++i)
    ends[i] = static_cast<float>(static_cast<double>(duration) * (i + 1) / count);
  ends.back() = duration;
  return ends;
}

template <class T>
void OffsetPathTween<T>::SetPath(std::vector<float> ends, std::vector<T> offsets) {
  ends_ = std::move(ends);
  offsets_ = std::move(offsets);
}

template <class T>
void OffsetPathTween<T>::OnStart() {
  if (get_) start_ = get_();
}

template <class T>
void OffsetPathTween<T>::Render(float cycleTime, bool /*silent*/) {
  if (!set_) return;
  // The end writes start_ itself, so rounding in the offset arithmetic cannot leave the value
  // slightly off.
  if (ends_.empty() || cycleTime >= Duration()) {
    set_(start_);
    return;
  }
  // Finds the first end not below the time, so a time exactly on an end still belongs to the
  // segment finishing there. With ends 0.1, 0.3 and 0.6, time 0.2 gives i = 1 and linear progress
  // 0.5.
  const size_t i = static_cast<size_t>(
      std::lower_bound(ends_.begin(), ends_.end(), cycleTime) - ends_.begin());
  if (i >= ends_.size()) {
    set_(start_);
    return;
  }
  const float segmentStart = i == 0 ? 0.0f : ends_[i - 1];
  const float span = ends_[i] - segmentStart;
  const float p = ApplyEase(span > 0 ? (cycleTime - segmentStart) / span : 1.0f);
  const T from = i == 0 ? T{} : offsets_[i - 1];
  set_(start_ + from + (offsets_[i] - from) * p);
}

template class OffsetPathTween<float>;
template class OffsetPathTween<Vec2>;
template class OffsetPathTween<Vec3>;

}  // namespace engine
