/*
 * Blends one value between two end points and hands each result to a setter. OnStart fixes both
 * ends from the stored target and the mode, so it has to run before Render, which only reads them,
 * and before OnIncrement, which shifts them for later cycles. The arithmetic goes through three
 * small helpers, so the same code serves floats, vectors and colours.
 */
#include "engine/tween/ValueTween.h"

#include <type_traits>

namespace engine {
namespace {

// Colours have no arithmetic operators of their own; tweens add and subtract them per channel.
template <class T>
T Plus(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, Color>)
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
  else
    return a + b;
}

template <class T>
T Minus(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, Color>)
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
  else
    return a - b;
}

template <class T>
T Times(const T& a, float s) {
  if constexpr (std::is_same_v<T, Color>)
    return {a.r * s, a.g * s, a.b * s, a.a * s};
  else
    return a * s;
}

}  // namespace

template <class T>
ValueTween<T>::ValueTween(Getter get, Setter set, T end, float duration)
    : Tween(duration, Ease::OutQuad), get_(std::move(get)), set_(std::move(set)), target_(end) {
  if (!set_) ReportMisuse("value tween without a setter animates nothing");
}

template <class T>
ValueTween<T>& ValueTween<T>::SetStartValue(T start) {
  start_ = start;
  hasStart_ = true;
  return *this;
}

template <class T>
ValueTween<T>& ValueTween<T>::SetEndMode(EndMode mode) {
  if (mode == EndMode::ShortestAngle && !std::is_same_v<T, float>) {
    ReportMisuse("the shortest-angle end applies to float angles only; using the absolute end");
    mode = EndMode::Absolute;
  }
  mode_ = mode;
  return *this;
}

template <class T>
void ValueTween<T>::OnStart() {
  if (!hasStart_) {
    if (get_)
      start_ = get_();
    else
      ReportMisuse("value tween without a getter or a start value starts from the default value");
  }
  switch (mode_) {
    case EndMode::Absolute: end_ = target_; break;
    case EndMode::Relative: end_ = Plus(start_, target_); break;
    case EndMode::ShortestAngle:
      // The end may lie beyond a full turn: from 350 to a target of 10 the difference is +20, so
      // end_ becomes 370 and the values pass 360 instead of falling back through 180.
      if constexpr (std::is_same_v<T, float>) end_ = start_ + DeltaAngle(start_, target_);
      break;
  }
}

template <class T>
void ValueTween<T>::Render(float cycleTime, bool /*silent*/) {
  if (!set_) return;
  const float p = ApplyEase(Progress(cycleTime));
  // Exact end points, so that a finished tween rests on its end value to the last bit.
  if (p == 0)
    set_(start_);
  else if (p == 1)
    set_(end_);
  else
    set_(Plus(start_, Times(Minus(end_, start_), p)));
}

template <class T>
void ValueTween<T>::OnIncrement(int cycles) {
  // Both ends move by whole spans, so the span keeps its size: 2 to 5 with `cycles` 2 steps by 6
  // and becomes 8 to 11.
  const T step = Times(Minus(end_, start_), static_cast<float>(cycles));
  start_ = Plus(start_, step);
  end_ = Plus(end_, step);
}

// The member bodies live in this .cpp, so a kind without a line here would fail to link.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

}  // namespace engine
