/*
 * Evaluates easing curves by enum value and converts between those values and their content names.
 * Evaluate clamps the progress, then hands it to a tweeny curve or to one of the local exponential
 * functions. Name and Parse share one table whose positions are the enum's values, so the table
 * and the enum have to change together.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

// tweeny's curves are the classic Penner equations and are used as they stand, except the
// exponential ones: tweeny's InExpo starts at 2^-10 and its OutExpo ends at 1 − 2^-10, so a tween
// would never rest exactly on its start or end value. Ours pin both ends.
template <class Curve>
float Run(const Curve& curve, float t) {
  // Runs the curve from 0 to 1, so the result is the eased progress itself.
  return curve.run(t, 0.0f, 1.0f);
}

// Only the start needs pinning: at t = 1 the exponent is 0 and the power is exactly 1. Halfway the
// value is 2^-5, about 0.031.
float InExpo(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// InExpo mirrored, 1 - InExpo(1 - t), so here it is the end that needs pinning. Halfway gives
// about 0.969.
float OutExpo(float t) { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0) return 0.0f;
  if (t >= 1) return 1.0f;
  // Each half is an exponential squeezed into half the range, and they meet at t = 0.5, where both
  // formulas give 0.5.
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                  : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// In the order of Ease: an entry's index is cast straight to the enum value and back.
constexpr const char* kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// Compares the count only, and relies on InOutBounce staying the last enumerator; the order has to
// be kept by hand.
static_assert(std::size(kNames) == static_cast<size_t>(Ease::InOutBounce) + 1);

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  using E = tweeny::easing;
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return Run(E::sinusoidalIn, t);
    case Ease::OutSine: return Run(E::sinusoidalOut, t);
    case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
    case Ease::InQuad: return Run(E::quadraticIn, t);
    case Ease::OutQuad: return Run(E::quadraticOut, t);
    case Ease::InOutQuad: return Run(E::quadraticInOut, t);
    case Ease::InCubic: return Run(E::cubicIn, t);
    case Ease::OutCubic: return Run(E::cubicOut, t);
    case Ease::InOutCubic: return Run(E::cubicInOut, t);
    case Ease::InQuart: return Run(E::quarticIn, t);
    case Ease::OutQuart: return Run(E::quarticOut, t);
    case Ease::InOutQuart: return Run(E::quarticInOut, t);
    case Ease::InQuint: return Run(E::quinticIn, t);
    case Ease::OutQuint: return Run(E::quinticOut, t);
    case Ease::InOutQuint: return Run(E::quinticInOut, t);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return Run(E::circularIn, t);
    case Ease::OutCirc: return Run(E::circularOut, t);
    case Ease::InOutCirc: return Run(E::circularInOut, t);
    case Ease::InBack: return Run(E::backIn, t);
    case Ease::OutBack: return Run(E::backOut, t);
    case Ease::InOutBack: return Run(E::backInOut, t);
    case Ease::InElastic: return Run(E::elasticIn, t);
    case Ease::OutElastic: return Run(E::elasticOut, t);
    case Ease::InOutElastic: return Run(E::elasticInOut, t);
    case Ease::InBounce: return Run(E::bounceIn, t);
    case Ease::OutBounce: return Run(E::bounceOut, t);
    case Ease::InOutBounce: return Run(E::bounceInOut, t);
  }
  // Reached only by a value that is no enumerator, which eases linearly, matching the "Linear"
  // that Name gives for values outside the table.
  return t;
}

const char* Easing::Name(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  // A negative value becomes a huge size_t, so this one comparison covers both ends.
  return i < std::size(kNames) ? kNames[i] : "Linear";
}

std::optional<Ease> Easing::Parse(std::string_view name) {
  // The index found is the enum value: "OutQuad" is entry 5. Unknown names give nullopt, leaving
  // the fallback to the caller.
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace engine
