/*
 * Evaluates the named easing functions and keyed curves at chosen points and compares them with
 * values worked out by hand. The named ones are first checked together for the ends, clamping and
 * names they share, then one by one for shape. Keyed curves are checked for interpolation, steps
 * and what happens outside their keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Casting the counter relies on the enumerators running without gaps from 0 to InOutBounce; one
  // added after that would be skipped.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0), 0) << Easing::Name(e);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1), 1) << Easing::Name(e);
    // Progress outside [0, 1] is clamped, so a late frame cannot push a value past its end.
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.5f), 1) << Easing::Name(e);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, -0.5f), 0) << Easing::Name(e);
    EXPECT_EQ(Easing::Parse(Easing::Name(e)), e);
  }
  // An unknown name gives no value instead of a default curve, and lower case does not match.
  EXPECT_FALSE(Easing::Parse("outback").has_value());
}

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},  // (t − 1)³ + 1
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      // Back, overshoot s = 1.70158: t²((s + 1)t − s) dips below 0 before rising.
      {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::OutBack, 0.6f, 0.16f * (2.70158f * -0.4f + 1.70158f) + 1},
      {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
  };
  // The OutBounce row works out as 7.5625 × (−1/22)² + 0.75 = 0.765625.
  for (const auto& c : cases)
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << Easing::Name(c.ease) << " at " << c.t;
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f), 1.09f);  // overshoots the end
  // 0.09 × (2.70158 × 0.3 − 1.70158) is about −0.08.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);    // pulls back first
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

// Each key holds time, value, incoming tangent and outgoing tangent. With zero tangents a quarter
// of the way gives 3 × 0.0625 − 2 × 0.015625 = 0.15625, and rise at 0.75 is halfway between 2 and
// 1.
TEST(EaseCurve, HermiteKeysClampAndSteps) {
  const EaseCurve linear = EaseCurve::Linear();
  const EaseCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});  // zero tangents: smoothstep
  const EaseCurve rise({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});
  const float inf = INFINITY;
  // An infinite tangent holds the left key's value until the next key is reached, so 0.99 still
  // gives 0.
  const EaseCurve step({{0, 0, 0, inf}, {1, 1, inf, 0}});
  struct Case {
    const EaseCurve* curve;
    float t, expected;
  };
  const Case cases[] = {
      {&linear, 0.25f, 0.25f}, {&linear, 0.8f, 0.8f},
      {&flat, 0.25f, 0.15625f}, {&flat, 0.5f, 0.5f},
      {&rise, 0.5f, 2}, {&rise, 0.75f, 1.5f},
      {&rise, -1, 0}, {&rise, 3, 1},  // held outside the keys
      {&step, 0.99f, 0}, {&step, 1, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;
  EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.3f), 0.3f);  // no keys: linear
  // Keys given out of order are sorted.
  EXPECT_NEAR(EaseCurve({{1, 1, 1, 1}, {0, 0, 1, 1}}).Evaluate(0.4f), 0.4f, 1e-6f);
}

}  // namespace
}  // namespace engine
