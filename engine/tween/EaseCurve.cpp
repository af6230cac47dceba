/*
 * Evaluates a curve through keys sorted once at construction, finding the segment by binary search
 * and blending its two keys.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

// With slope 1 at both keys the Hermite blend reduces to the time itself.
EaseCurve EaseCurve::Linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

float EaseCurve::Evaluate(float time) const {
  if (keys_.empty()) return time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The last key at or before `time`: with two keys at one time, the later one wins.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const EaseKey& k) { return t < k.time; });
  // The end checks above leave a key on each side of `time`, so both iterators are valid.
  const EaseKey& a = *(next - 1);
  const EaseKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time while s runs 0 to 1 over the segment, hence the factor span.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
