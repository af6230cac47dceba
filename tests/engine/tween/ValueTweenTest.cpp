/*
 * Builds value tweens over a Probe, hands them to a TweenManager, and advances time by explicit
 * Update calls, so no test waits on a real clock. The tween reads and writes through the probe's
 * closures, and the tests then compare the probed value with one worked out by hand. Ownership
 * passes to the manager when a tween is added, so easing, delay and loops are set before that.
 * Most expectations use linear easing to keep the numbers plain; the default curve has checks of
 * its own.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenProbe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::Frames;

// The closures from Get and Set point back into p, so the probe must stay in place for as long as
// the tween may be updated.
std::unique_ptr<ValueTween<float>> Linear(Probe<float>& p, float end, float duration) {
  auto t = Tweens::To(p.Get(), p.Set(), end, duration);
  t->SetEase(Ease::Linear);
  return t;
}

TEST(ValueTween, DefaultsToOutQuadAndReadsTheStartAtTheFirstUpdate) {
  TweenManager tweens;
  Probe<float> p;
  tweens.Add(Tweens::To(p.Get(), p.Set(), 10.0f, 1.0f));
  p.value = 2;  // changed after the tween was built: the tween starts from here
  // OutQuad at half time is 1 − 0.5² = 0.75, so the value is 2 + 8 × 0.75 = 8. A start read when
  // the tween was built would give 10 × 0.75 = 7.5.
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(p.value, 2 + 8 * 0.75f);
  tweens.Update(0.75f, 0.75f);
  EXPECT_FLOAT_EQ(p.value, 10);  // a late frame lands exactly on the end
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(ValueTween, DelayHoldsTheStartReadUntilItEnds) {
  TweenManager tweens;
  Probe<float> p;
  auto t = Linear(p, 1, 1);
  t->SetDelay(0.5f);
  tweens.Add(std::move(t));
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(p.writes, 0);
  p.value = -1;
  // The time is 0.75 s in total, and the part beyond the 0.5 s delay is carried into the cycle: −1
  // + 2 × 0.25 = −0.5. A start read before the delay ended would give 0.25.
  tweens.Update(0.5f, 0.5f);  // 0.25 s into the cycle, from −1
  EXPECT_FLOAT_EQ(p.value, -0.5f);
}

TEST(ValueTween, KindsFromToAndRelative) {
  TweenManager tweens;
  Probe<Vec2> size{{297, 174}};
  Probe<Vec3> pos{{1, 2, 3}};
  Probe<Color> color{{1, 0, 0, 1}};
  Probe<float> alpha{0.5f};
  auto a = Tweens::To(size.Get(), size.Set(), Vec2{297, 230}, 1);
  // The vector given to By is an offset from the start, not a target: z runs from 3 to 3 − 2 = 1.
  auto b = Tweens::By(pos.Get(), pos.Set(), Vec3{10, 0, -2}, 1);
  auto c = Tweens::To(color.Get(), color.Set(), Color{0, 0, 1, 0}, 1);
  auto d = Tweens::FromTo(alpha.Set(), 0.0f, 1.0f, 1);
  // The list type is spelled out because the four pointers have different types and a bare braced
  // list could not be deduced. The loop has to come before the moves below, which leave a to d
  // empty.
  for (Tween* t : std::initializer_list<Tween*>{a.get(), b.get(), c.get(), d.get()})
    t->SetEase(Ease::Linear);
  tweens.Add(std::move(a));
  tweens.Add(std::move(b));
  tweens.Add(std::move(c));
  tweens.Add(std::move(d));
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(size.value, (Vec2{297, 188}));
  EXPECT_EQ(pos.value, (Vec3{3.5f, 2, 2.5f}));
  EXPECT_FLOAT_EQ(color.value.r, 0.75f);
  EXPECT_FLOAT_EQ(color.value.b, 0.25f);
  EXPECT_FLOAT_EQ(color.value.a, 0.75f);
  EXPECT_FLOAT_EQ(alpha.value, 0.25f);  // from the given start, not the current 0.5
  tweens.Update(1, 1);
  EXPECT_EQ(pos.value, (Vec3{11, 2, 1}));
  EXPECT_EQ(color.value, (Color{0, 0, 1, 0}));
}

TEST(ValueTween, RotatesTheShortestWay) {
  struct Case {
    // expectedEnd is the start plus the shortest signed turn, left unwrapped: 350 to 10 is a turn
    // of +20 and ends at 370, not 10.
    float from, to, expectedEnd;
  };
  const Case cases[] = {
      {350, 10, 370},    // +20 across 0
      {10, 350, -10},    // −20 across 0
      {10, 190, 190},    // exactly half a turn goes +180
      {190, 10, 370},    // and so does the way back
      {0, -90, -90},
      {-170, 170, -190},
      {720, 0, 720},     // already there
      {-10, 4, 4},       // the pan lifting
  };
  for (const auto& c : cases) {
    TweenManager tweens;
    Probe<float> angle{c.from};
    auto t = Tweens::RotateTo(angle.Get(), angle.Set(), c.to, 1);
    t->SetEase(Ease::Linear);
    tweens.Add(std::move(t));
    tweens.Update(0.5f, 0.5f);
    // The midpoint shows the direction taken: from 350 to 10 it is 360, while the long way round
    // would pass 180.
    EXPECT_FLOAT_EQ(angle.value, (c.from + c.expectedEnd) / 2) << c.from << " → " << c.to;
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(angle.value, c.expectedEnd) << c.from << " → " << c.to;
  }
}

TEST(ValueTween, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    float at;  // seconds since start; each cycle is 1 s from 0 to 1, linear
    float expected;
  };
  // Incremental starts each cycle where the last one ended: at 2.75 s two finished cycles give 2
  // and the running one adds 0.75. Times past the last loop hold the final value.
  const Case cases[] = {
      {LoopType::Restart, 3, 1.25f, 0.25f},
      {LoopType::Restart, 3, 2.5f, 0.5f},
      {LoopType::Restart, 3, 9, 1},
      {LoopType::Yoyo, 3, 0.25f, 0.25f},
      {LoopType::Yoyo, 3, 1.25f, 0.75f},  // second cycle plays backwards
      {LoopType::Yoyo, 3, 2.25f, 0.25f},
      {LoopType::Yoyo, 3, 9, 1},
      {LoopType::Yoyo, 2, 9, 0},          // an even count ends where it began
      {LoopType::Incremental, 3, 1.5f, 1.5f},
      {LoopType::Incremental, 3, 2.75f, 2.75f},
      {LoopType::Incremental, 3, 9, 3},
      {LoopType::Incremental, Tween::kEndless, 7.5f, 7.5f},
  };
  for (const auto& c : cases) {
    // Small frames, and a single jump: crossing several cycles in one update gives the same.
    for (const bool oneJump : {false, true}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " x " << c.loops
                                        << " at " << c.at << (oneJump ? " in one update" : ""));
      TweenManager tweens;
      Probe<float> p;
      auto t = Linear(p, 1, 1);
      t->SetLoops(c.loops, c.type);
      tweens.Add(std::move(t));
      // Each time in the table is a multiple of 0.125, so the cast drops nothing: 1.25 s becomes
      // exactly 10 frames.
      if (oneJump)
        tweens.Update(c.at, c.at);
      else
        Frames(tweens, static_cast<int>(c.at * 8), 0.125f);
      EXPECT_FLOAT_EQ(p.value, c.expected);
    }
  }
}

TEST(ValueTween, EasesEachCycleAndCountsLoops) {
  TweenManager tweens;
  Probe<float> p;
  int completions = 0;
  auto t = Tweens::To(p.Get(), p.Set(), 1.0f, 1);
  t->SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  // The unique_ptr is empty after the move, so the loop count is read through this pointer, while
  // the tween is still running.
  Tween* raw = t.get();
  tweens.Add(std::move(t));
  // Halfway through the backward cycle the ease is applied to the reversed progress, 1 − 0.5,
  // giving 0.75. Reversing the eased value instead would give 0.25.
  tweens.Update(1.5f, 1.5f);
  EXPECT_FLOAT_EQ(p.value, 0.75f);  // OutQuad(0.5) on the way back
  EXPECT_EQ(raw->CompletedLoops(), 1);
  EXPECT_EQ(completions, 0);
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(p.value, 0);
  EXPECT_EQ(completions, 1);
}

TEST(ValueTween, ZeroDurationJumpsToTheEnd) {
  TweenManager tweens;
  Probe<float> p{3};
  bool done = false;
  auto t = Tweens::To(p.Get(), p.Set(), 8.0f, 0);
  t->OnComplete([&] { done = true; });
  tweens.Add(std::move(t));
  // A delta of zero is enough: with no duration to cross, the first update writes the end value
  // and completes.
  tweens.Update(0, 0);
  EXPECT_FLOAT_EQ(p.value, 8);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine
