/*
 * Builds sequences of tweens, gaps and callbacks, plays them through a TweenManager and checks
 * values and the order of callbacks. A sequence is put together first and then moved into the
 * manager, which owns it and advances it with each Update. Probes hold the animated values and
 * count writes, while string logs record which callbacks ran. Several tests play the same timeline
 * in small frames and in one long update, since both must give the same events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenProbe.h"

namespace engine {
namespace {

using testing::Probe;
using testing::Frames;

// Linear easing keeps the expected values simple: the value moves in proportion to the time
// played.
std::unique_ptr<ValueTween<float>> Linear(Probe<float>& p, float end, float duration) {
  auto t = Tweens::To(p.Get(), p.Set(), end, duration);
  t->SetEase(Ease::Linear);
  return t;
}

// A: 0→1 over 1 s; B joins A (0.5 s); C inserted at 0.25 (0.5 s); half a second of nothing;
// callbacks at the end and at 0.5; then everything is pushed 0.25 s later.
struct Timeline {
  Probe<float> a, b, c;
  std::vector<std::string> log;
  std::unique_ptr<Sequence> seq = Tweens::NewSequence();

  // The callbacks capture this, so a Timeline must stay where it was built and outlive the
  // sequence. The tests declare it before the manager for that reason.
  Timeline() {
    auto ta = Linear(a, 1, 1);
    auto tb = Linear(b, 1, 0.5f);
    auto tc = Linear(c, 1, 0.5f);
    ta->OnComplete([this] { log.push_back("A"); });
    tb->OnComplete([this] { log.push_back("B"); });
    tc->OnComplete([this] { log.push_back("C"); });
    // The order of calls matters, as PrependInterval moves what is already placed. It ends with A
    // at 0.25 to 1.25, B at 0.25 to 0.75, C at 0.5 to 1.0, the middle callback at 0.75 and the
    // last one at 1.0 + 0.5 + 0.25 = 1.75.
    seq->Append(std::move(ta))
        .Join(std::move(tb))
        .Insert(0.25f, std::move(tc))
        .AppendInterval(0.5f)
        .AppendCallback([this] { log.push_back("end a=" + std::to_string(a.value)); })
        .InsertCallback(0.5f, [this] {
          log.push_back("mid b=" + std::to_string(b.value) + " c=" + std::to_string(c.value));
        })
        .PrependInterval(0.25f);
    seq->OnComplete([this] { log.push_back("sequence"); });
  }
};

TEST(Sequence, AppendJoinInsertIntervalsAndCallbacksLandOnTheirTimes) {
  Timeline tl;
  EXPECT_FLOAT_EQ(tl.seq->Duration(), 1.75f);
  TweenManager tweens;
  tweens.Add(std::move(tl.seq));
  Frames(tweens, 4, 0.125f);  // 0.5 s
  // At 0.5 s A and B have both played for 0.25 s, which is a quarter of A but half of B, and C is
  // just about to start.
  EXPECT_FLOAT_EQ(tl.a.value, 0.25f);
  EXPECT_FLOAT_EQ(tl.b.value, 0.5f);
  EXPECT_FLOAT_EQ(tl.c.value, 0);
  Frames(tweens, 2, 0.125f);  // 0.75 s
  EXPECT_FLOAT_EQ(tl.c.value, 0.5f);
  Frames(tweens, 8, 0.125f);  // 1.75 s
  // B ends at 0.75, the same moment as the middle callback, and its completion comes first. The
  // sequence's own completion follows the callback at its very end.
  EXPECT_EQ(tl.log, (std::vector<std::string>{"B", "mid b=1.000000 c=0.500000", "C", "A",
                                               "end a=1.000000", "sequence"}));
}

TEST(Sequence, OneLongUpdateStillRunsCallbacksAtTheirPointInTime) {
  Timeline tl;
  TweenManager tweens;
  tweens.Add(std::move(tl.seq));
  tweens.Update(5, 5);
  // The middle callback saw the timeline as it was at 0.75 s, not at the end.
  ASSERT_EQ(tl.log.size(), 6u);
  EXPECT_EQ(tl.log[0], "B");
  EXPECT_EQ(tl.log[1], "mid b=1.000000 c=0.500000");
  EXPECT_EQ(tl.log[4], "end a=1.000000");
  EXPECT_EQ(tl.log[5], "sequence");
}

// The second tween starts from the 10 that the first one left. Had it read its start while the
// sequence was being built, it would run from 0 to 0 and show 0 at 1.5 s. The relative tween
// likewise adds its 3 to the 0 it finds at 2 s.
TEST(Sequence, NestedTweensReadTheirStartWhenReached) {
  TweenManager tweens;
  Probe<float> x;
  auto seq = Tweens::NewSequence();
  seq->Append(Linear(x, 10, 1)).Append(Linear(x, 0, 1));
  auto bump = Tweens::By(x.Get(), x.Set(), 3.0f, 0.5f);
  bump->SetEase(Ease::Linear);
  seq->Append(std::move(bump));
  tweens.Add(std::move(seq));
  Frames(tweens, 6, 0.25f);
  EXPECT_FLOAT_EQ(x.value, 5);  // halfway back from 10, where the first one ended
  Frames(tweens, 4, 0.25f);
  EXPECT_FLOAT_EQ(x.value, 3);
}

// The timeline is 1 s long. A yoyo at 1.25 s has come back to 0.75 and not yet met the quarter
// mark; at 1.75 s it stands on the mark and runs that callback again. The end callback is not
// repeated at the turn.
TEST(Sequence, RestartLoopsRunCallbacksEveryCycleYoyoRunsThemBackwards) {
  struct Case {
    LoopType type;
    float at;
    float expected;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {LoopType::Restart, 1.25f, 0.25f, {"start", "quarter", "end", "start", "quarter"}},
      {LoopType::Yoyo, 1.25f, 0.75f, {"start", "quarter", "end"}},
      {LoopType::Yoyo, 1.75f, 0.25f, {"start", "quarter", "end", "quarter"}},
      {LoopType::Yoyo, 2, 0, {"start", "quarter", "end", "quarter", "start", "done"}},
  };
  for (const auto& c : cases) {
    // Both ways of spending the time must give the same value and the same log.
    for (const bool oneJump : {false, true}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " at " << c.at
                                        << (oneJump ? " in one update" : " in frames"));
      TweenManager tweens;
      Probe<float> p;
      std::vector<std::string> log;
      auto seq = Tweens::NewSequence();
      seq->AppendCallback([&] { log.push_back("start"); })
          .Append(Linear(p, 1, 1))
          .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
          .AppendCallback([&] { log.push_back("end"); });
      seq->SetLoops(2, c.type).OnComplete([&] { log.push_back("done"); });
      tweens.Add(std::move(seq));
      if (oneJump)
        tweens.Update(c.at, c.at);
      else
        Frames(tweens, static_cast<int>(c.at * 8), 0.125f);
      EXPECT_FLOAT_EQ(p.value, c.expected);
      EXPECT_EQ(log, c.log);
    }
  }
}

TEST(Sequence, EaseBendsTheWholeTimelineAndNestingWorks) {
  TweenManager tweens;
  Probe<float> x, y;
  std::vector<std::string> log;
  auto inner = Tweens::NewSequence();
  inner->Append(Linear(x, 1, 1)).AppendCallback([&] { log.push_back("inner"); });
  auto outer = Tweens::NewSequence();
  outer->Append(std::move(inner)).Append(Linear(y, 1, 1));
  outer->SetEase(Ease::InQuad);
  tweens.Add(std::move(outer));
  tweens.Update(1, 1);  // half of 2 s → InQuad 0.25 → 0.5 s on the timeline
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  EXPECT_TRUE(log.empty());
  tweens.Update(0.5f, 0.5f);  // 1.5 s → 0.5625 → 1.125 s
  EXPECT_EQ(log, std::vector<std::string>{"inner"});
  // The inner sequence fills the first second, so y has played 1.125 − 1 = 0.125 s.
  EXPECT_FLOAT_EQ(y.value, 0.125f);
}

// The kill takes effect inside the running update. The callback at the same point in time is
// dropped, the following tween never writes, and the sequence does not count as completed.
TEST(Sequence, ACallbackThatKillsItsSequenceStopsItOnTheSpot) {
  TweenManager tweens;
  Probe<float> before, after;
  std::vector<std::string> log;
  // Captured by reference and filled in by Add, before any update can run the callback that reads
  // it.
  TweenHandle h;
  auto seq = Tweens::NewSequence();
  seq->Append(Linear(before, 1, 0.5f))
      .AppendCallback([&] {
        log.push_back("kill");
        EXPECT_TRUE(tweens.Kill(h));
      })
      .AppendCallback([&] { log.push_back("later"); })
      .Append(Linear(after, 1, 0.5f));
  seq->OnComplete([&] { log.push_back("done"); });
  h = tweens.Add(std::move(seq));
  tweens.Update(5, 5);
  EXPECT_EQ(log, std::vector<std::string>{"kill"});
  EXPECT_FLOAT_EQ(before.value, 1);
  EXPECT_EQ(after.writes, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The dead target's tween neither writes nor completes, while the one beside it plays on and the
// sequence still reaches its end.
TEST(Sequence, ANestedTweenWhoseTargetDiedStopsAloneWithoutTouchingIt) {
  TweenManager tweens;
  Probe<float> gone, stays;
  bool alive = true, goneCompleted = false, sequenceCompleted = false;
  auto a = Linear(gone, 1, 1);
  a->SetTarget(11, [&] { return alive; }).OnComplete([&] { goneCompleted = true; });
  auto seq = Tweens::NewSequence();
  seq->Append(std::move(a)).Join(Linear(stays, 1, 1));
  seq->OnComplete([&] { sequenceCompleted = true; });
  tweens.Add(std::move(seq));
  tweens.Update(0.25f, 0.25f);
  alive = false;
  // Counting writes also catches one that would store the same value again.
  const int writes = gone.writes;
  tweens.Update(1, 1);
  EXPECT_EQ(gone.writes, writes);
  EXPECT_FLOAT_EQ(gone.value, 0.25f);
  EXPECT_FALSE(goneCompleted);
  EXPECT_FLOAT_EQ(stays.value, 1);
  EXPECT_TRUE(sequenceCompleted);
  EXPECT_EQ(tweens.KillTarget(11), 0);  // only whole sequences are found by target
}

// Counts error lines that contain the words; a line counts once however often they occur in it.
int Mentions(const LogCapture& log, const std::string& words) {
  int n = 0;
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error && line.text.find(words) != std::string::npos) ++n;
  return n;
}

// Each mistake logs one error and leaves a usable sequence: the endless tween plays a single
// cycle, giving a duration of 1, the null is left out, and the incremental loop becomes a restart.
TEST(Sequence, MisuseIsReportedAndCorrected) {
  LogCapture log;
  TweenManager tweens;
  Probe<float> p;
  auto endless = Linear(p, 1, 1);
  endless->SetLoops(Tween::kEndless);
  auto seq = Tweens::NewSequence();
  seq->Append(std::move(endless)).Append(nullptr);
  seq->SetLoops(2, LoopType::Incremental);
  EXPECT_EQ(seq->GetLoopType(), LoopType::Restart);
  EXPECT_FLOAT_EQ(seq->Duration(), 1);
  // The manager takes ownership next, so this pointer is good only while the sequence plays. Two
  // cycles last 2 s, which covers its use at 0.5 s but not anything after the last update.
  Sequence* raw = seq.get();
  tweens.Add(std::move(seq));
  tweens.Update(0.5f, 0.5f);
  // A sequence that has started refuses new parts, so the size stays 1 and p ends at 1 instead of
  // 5.
  raw->Append(Linear(p, 5, 1));
  EXPECT_EQ(raw->Size(), 1u);
  tweens.Update(2, 2);
  EXPECT_FLOAT_EQ(p.value, 1);
  EXPECT_EQ(Mentions(log, "cannot loop endlessly"), 1);
  EXPECT_EQ(Mentions(log, "null tween"), 1);
  EXPECT_EQ(Mentions(log, "cannot loop incrementally"), 1);
  EXPECT_EQ(Mentions(log, "has started"), 1);
}

}  // namespace
}  // namespace engine
