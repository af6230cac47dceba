#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenProbe.h"

namespace engine {
namespace {

using testing::Probe;

TEST(Punch, SegmentsAndOffsetsFollowVibratoAndElasticity) {
  struct Case {
    int vibrato;
    float duration, elasticity;
    std::vector<float> ends;     // where each segment ends, seconds
    std::vector<float> offsets;  // offset reached there, in units of the punch
  };
  const Case cases[] = {
      // The popup swell (6 vibrations, 0.6 s): 3 segments of 0.1, 0.2, 0.3 s.
      {6, 0.6f, 1, {0.1f, 0.3f, 0.6f}, {1, -2.0f / 3, 0}},
      // The button squash (1 vibration, 0.15 s, elasticity 0): never fewer than 2 segments.
      {1, 0.15f, 0, {0.05f, 0.15f}, {1, 0}},
      {10, 0.3f, 1, {0.05f, 0.15f, 0.3f}, {1, -2.0f / 3, 0}},
      {10, 0.2f, 1, {0.2f / 3, 0.2f}, {1, 0}},
      // 0.7 s × 10 counts as 7 segments although 0.7f × 10 is a hair below 7.
      {10, 0.7f, 0.5f,
       {0.025f, 0.075f, 0.15f, 0.25f, 0.375f, 0.525f, 0.7f},
       {1, -3.0f / 7, 5.0f / 7, -2.0f / 7, 3.0f / 7, -1.0f / 7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vibrato << " vibrato, " << c.duration << " s");
    const float start = 5, punch = 2;
    Probe<float> unused;
    const PunchTween<float> shape(unused.Get(), unused.Set(), punch, c.duration, c.vibrato,
                                  c.elasticity);
    ASSERT_EQ(shape.SegmentEnds().size(), c.ends.size());
    for (size_t i = 0; i < c.ends.size(); ++i) {
      EXPECT_NEAR(shape.SegmentEnds()[i], c.ends[i], 1e-6f) << "segment " << i;
      // Played to the end of segment i, the value sits on its offset.
      TweenManager tweens;
      Probe<float> p{start};
      tweens.Add(Tweens::Punch(p.Get(), p.Set(), punch, c.duration, c.vibrato, c.elasticity));
      tweens.Update(c.ends[i], c.ends[i]);
      EXPECT_NEAR(p.value, start + punch * c.offsets[i], 1e-5f) << "segment " << i;
    }
  }
}

TEST(Punch, EachSegmentEasesOutQuadAndTheScaleComesBack) {
  TweenManager tweens;
  Probe<Vec3> scale{{1, 1, 1}};
  bool done = false;
  auto t = Tweens::Punch(scale.Get(), scale.Set(), Vec3{0.2f, 0.2f, 0.2f}, 0.3f, 1, 1);
  t->OnComplete([&] { done = true; });
  tweens.Add(std::move(t));
  tweens.Update(0.05f, 0.05f);  // half of the first 0.1 s segment
  EXPECT_NEAR(scale.value.x, 1 + 0.2f * 0.75f, 1e-5f);
  tweens.Update(0.3f, 0.3f);
  EXPECT_EQ(scale.value, (Vec3{1, 1, 1}));
  EXPECT_TRUE(done);
}

float Heading(Vec3 v) { return std::atan2(v.y, v.x) * kRad2Deg; }

TEST(Shake, FadingPathTurnsBackAndEndsAtTheStart) {
  TweenManager tweens(42);
  Probe<Vec3> pos{{3, 4, -10}};
  const float strength = 0.6f, randomness = 90;
  auto t = Tweens::Shake(pos.Get(), pos.Set(), Vec3{strength, strength, strength}, 1.0f,
                         tweens.random(), 10, randomness, true);
  const ShakeTween<Vec3>* shake = t.get();
  tweens.Add(std::move(t));
  tweens.Update(0.01f, 0.01f);
  const auto& offsets = shake->SegmentOffsets();
  ASSERT_EQ(offsets.size(), 10u);
  EXPECT_EQ(offsets.back(), Vec3{});
  for (size_t i = 0; i + 1 < offsets.size(); ++i) {
    EXPECT_NEAR(offsets[i].Length(), strength * (1 - i / 10.0f), 1e-5f) << i;
    EXPECT_EQ(offsets[i].z, 0) << i;
    if (i > 0) {
      const float turn = std::fabs(DeltaAngle(Heading(offsets[i - 1]), Heading(offsets[i])));
      EXPECT_GE(turn, 180 - randomness - 1e-3f) << i;
    }
  }
  // Faded shakes slow down like a punch.
  EXPECT_NEAR(shake->SegmentEnds()[0], 2.0f / 110, 1e-6f);
  EXPECT_NEAR(pos.value.z, -10, 1e-6f);
  tweens.Update(1, 1);
  EXPECT_EQ(pos.value, (Vec3{3, 4, -10}));
}

TEST(Shake, WithoutFadeKeepsItsStrengthAndEvenPace) {
  // The lock icon's wobble: 30° for 1.5 s at 40 vibrations, here without fading.
  TweenManager tweens(7);
  Probe<float> angle{30};
  auto t = Tweens::Shake(angle.Get(), angle.Set(), 30.0f, 1.5f, tweens.random(), 40, 90, false);
  const ShakeTween<float>* shake = t.get();
  tweens.Add(std::move(t));
  tweens.Update(0.01f, 0.01f);
  ASSERT_EQ(shake->SegmentEnds().size(), 60u);
  for (size_t i = 0; i < 60; ++i) EXPECT_NEAR(shake->SegmentEnds()[i], 0.025f * (i + 1), 1e-5f);
  float largest = 0;  // over the last third, where a fading shake would be below 10°
  for (size_t i = 40; i + 1 < 60; ++i)
    largest = std::max(largest, std::fabs(shake->SegmentOffsets()[i]));
  EXPECT_LE(largest, 30);
  EXPECT_GT(largest, 20);
  tweens.Update(2, 2);
  EXPECT_FLOAT_EQ(angle.value, 30);
}

TEST(Shake, SameSeedSamePathAndEveryRestartDrawsANewOne) {
  auto offsetsAfter = [](uint64_t seed, float seconds) {
    TweenManager tweens(seed);
    Probe<Vec2> p;
    auto t = Tweens::Shake(p.Get(), p.Set(), Vec2{1, 1}, 0.3f, tweens.random(), 50);
    t->SetLoops(Tween::kEndless, LoopType::Incremental);
    const ShakeTween<Vec2>* shake = t.get();
    tweens.Add(std::move(t));
    tweens.Update(seconds, seconds);
    return shake->SegmentOffsets();
  };
  EXPECT_EQ(offsetsAfter(5, 0.1f), offsetsAfter(5, 0.1f));
  EXPECT_NE(offsetsAfter(5, 0.1f), offsetsAfter(6, 0.1f));
  EXPECT_NE(offsetsAfter(5, 0.1f), offsetsAfter(5, 0.4f));  // second cycle
}

}  // namespace
}  // namespace engine
