#pragma once
// An authored easing curve (the "ease" a layout sets on a floating text, for instance): keys of
// time, value and tangents joined by cubic Hermite segments. Before the first key it holds the
// first value, after the last key the last value. A curve with no keys is the identity, so an
// unset curve eases linearly. Use it as a tween's ease: tween.SetEase(curve).

#include <vector>

namespace engine {

struct EaseKey {
  float time = 0;
  float value = 0;
  // Slopes (value per unit of time) arriving at and leaving the key. An infinite tangent makes
  // the segment a step: it holds the earlier key's value up to the later key.
  float inTangent = 0;
  float outTangent = 0;
};

class EaseCurve {
 public:
  EaseCurve() = default;
  // Keys are sorted by time; keys at equal times keep their order (a jump).
  explicit EaseCurve(std::vector<EaseKey> keys);

  // The straight line from (0, 0) to (1, 1).
  static EaseCurve Linear();

  float Evaluate(float time) const;
  float operator()(float time) const { return Evaluate(time); }

  const std::vector<EaseKey>& Keys() const { return keys_; }

 private:
  std::vector<EaseKey> keys_;
};

}  // namespace engine
