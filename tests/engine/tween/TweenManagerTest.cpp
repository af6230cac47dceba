/*
 * Adds tweens to a TweenManager, advances it by hand and checks how they are finished, killed,
 * paused and dropped. Add takes ownership and returns a handle, through which a single tween is
 * controlled; a target number reaches the tweens that share it. Update takes scaled and real time
 * separately. Much of the checking concerns calls made while an update is running, when callbacks
 * add, finish or kill tweens, and handles whose tween is already over.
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

// Ending at 1 after 1 s, such a tween shows the seconds played as its value.
std::unique_ptr<ValueTween<float>> Linear(Probe<float>& p, float end, float duration) {
  auto t = Tweens::To(p.Get(), p.Set(), end, duration);
  t->SetEase(Ease::Linear);
  return t;
}

// Complete skips a remaining delay and the cycles still to come, and lands where the last cycle
// ends: three incremental cycles give 3, two yoyo cycles give 0. An endless tween has no last
// cycle, so the current one counts. At 1.25 s the second cycle is playing, which ends at 2 when
// incremental and at 0 when a yoyo runs back.
TEST(TweenManager, CompleteJumpsToTheEndKillLeavesTheValue) {
  struct Case {
    const char* name;
    bool complete;  // else kill
    int loops;
    LoopType type;
    float delay;
    float playFor;
    float expected;
  };
  const Case cases[] = {
      {"kill", false, 1, LoopType::Restart, 0, 0.25f, 0.25f},
      {"complete", true, 1, LoopType::Restart, 0, 0.25f, 1},
      {"complete while delayed", true, 1, LoopType::Restart, 1, 0.25f, 1},
      {"complete all incremental cycles", true, 3, LoopType::Incremental, 0, 0.5f, 3},
      {"complete an even yoyo", true, 2, LoopType::Yoyo, 0, 0.25f, 0},
      // Endless: the end of the cycle playing.
      {"complete endless restart", true, Tween::kEndless, LoopType::Restart, 0, 1.25f, 1},
      {"complete endless yoyo backwards", true, Tween::kEndless, LoopType::Yoyo, 0, 1.25f, 0},
      {"complete endless incremental", true, Tween::kEndless, LoopType::Incremental, 0, 1.25f, 2},
      {"kill endless", false, Tween::kEndless, LoopType::Yoyo, 0, 1.25f, 0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager tweens;
    Probe<float> p;
    int completions = 0;
    auto t = Linear(p, 1, 1);
    t->SetLoops(c.loops, c.type).SetDelay(c.delay).OnComplete([&] { ++completions; });
    const TweenHandle h = tweens.Add(std::move(t));
    tweens.Update(c.playFor, c.playFor);
    EXPECT_TRUE(c.complete ? tweens.Complete(h) : tweens.Kill(h));
    EXPECT_FLOAT_EQ(p.value, c.expected);
    // Only completing runs the completion callback; killing is silent.
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_EQ(tweens.Get(h), nullptr);
    EXPECT_FALSE(tweens.Kill(h));
    EXPECT_FALSE(tweens.Complete(h));
    // Further frames show that the finished tween no longer writes or reports.
    Frames(tweens, 3, 0.5f);
    EXPECT_FLOAT_EQ(p.value, c.expected);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
  }
}

TEST(TweenManager, RealTimeTweensRunWhileTheGameIsPaused) {
  TweenManager tweens;
  Probe<float> scaled, real;
  tweens.Add(Linear(scaled, 1, 1));
  auto t = Linear(real, 1, 1);
  t->SetRealTime();
  tweens.Add(std::move(t));
  tweens.Update(0, 0.5f);  // time scale 0: no scaled time passes
  EXPECT_FLOAT_EQ(scaled.value, 0);
  EXPECT_FLOAT_EQ(real.value, 0.5f);
  tweens.Update(0.25f, 0.5f);  // time scale 0.5
  EXPECT_FLOAT_EQ(scaled.value, 0.25f);
  EXPECT_FLOAT_EQ(real.value, 1);
}

TEST(TweenManager, TargetsAreFinishedOrStoppedTogether) {
  TweenManager tweens;
  Probe<float> a, b, other;
  std::vector<std::string> order;
  auto ta = Linear(a, 1, 1);
  auto tb = Linear(b, 1, 2);
  auto to = Linear(other, 1, 1);
  ta->SetTarget(7).OnComplete([&] { order.push_back("a"); });
  tb->SetTarget(7).OnComplete([&] { order.push_back("b"); });
  to->SetTarget(8);
  tweens.Add(std::move(ta));
  tweens.Add(std::move(tb));
  const TweenHandle ho = tweens.Add(std::move(to));
  tweens.Update(0.5f, 0.5f);
  EXPECT_TRUE(tweens.IsTweening(7));
  // Returns how many tweens it finished. They complete in the order they were added, and b jumps
  // to its end although only a quarter of its 2 s has passed. The tween on target 8 is left alone.
  EXPECT_EQ(tweens.CompleteTarget(7), 2);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_FLOAT_EQ(b.value, 1);
  EXPECT_FALSE(tweens.IsTweening(7));
  EXPECT_TRUE(tweens.IsActive(ho));
  EXPECT_EQ(tweens.KillTarget(8), 1);
  EXPECT_FLOAT_EQ(other.value, 0.5f);
  EXPECT_EQ(tweens.KillTarget(8), 0);
  EXPECT_EQ(tweens.KillTarget(kNoTweenTarget), 0);
}

// The function given with a target tells whether it still exists. Once it returns false, its
// tweens must go without another write or a completion callback, since either could reach an
// object that is gone.
TEST(TweenManager, ADeadTargetDropsItsTweensWithoutTouchingThem) {
  TweenManager tweens;
  Probe<float> p, paused;
  bool alive = true, completed = false;
  auto t = Linear(p, 1, 1);
  t->SetTarget(3, [&] { return alive; }).OnComplete([&] { completed = true; });
  const TweenHandle h = tweens.Add(std::move(t));
  auto tp = Linear(paused, 1, 1);
  tp->SetTarget(4, [&] { return alive; });
  const TweenHandle hp = tweens.Add(std::move(tp));
  tweens.Update(0.25f, 0.25f);
  tweens.Pause(hp);
  alive = false;
  const int writes = p.writes;
  // Complete may return either value here; what matters is that the callback stays silent. The &&
  // reads completed after the call has returned.
  EXPECT_FALSE(tweens.Complete(h) && completed);  // finishing a dead target's tween does nothing
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(p.writes, writes);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tweens.IsActive(h));
  EXPECT_FALSE(tweens.IsActive(hp));  // paused ones too
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Time spent paused is lost to the tween: it goes on from 0.25 and does not jump ahead by the four
// frames it missed.
TEST(TweenManager, PauseHoldsAndResumeGoesOn) {
  TweenManager tweens;
  Probe<float> p;
  const TweenHandle h = tweens.Add(Linear(p, 1, 1));
  tweens.Update(0.25f, 0.25f);
  EXPECT_TRUE(tweens.Pause(h));
  Frames(tweens, 4, 0.25f);
  EXPECT_FLOAT_EQ(p.value, 0.25f);
  EXPECT_TRUE(tweens.IsActive(h));
  EXPECT_TRUE(tweens.Resume(h));
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
}

// The first tween ends halfway through the 0.5 s update, but the rest of that update is not passed
// on to the tween its callback adds. This keeps the result independent of where the new tween is
// stored.
TEST(TweenManager, TweensAddedDuringAnUpdateStartAtTheNextOne) {
  TweenManager tweens;
  Probe<float> first, second;
  TweenHandle hs;
  auto t = Linear(first, 1, 0.25f);
  t->OnComplete([&] { hs = tweens.Add(Linear(second, 1, 1)); });
  tweens.Add(std::move(t));
  tweens.Update(0.5f, 0.5f);
  EXPECT_TRUE(tweens.IsActive(hs));
  EXPECT_EQ(second.writes, 0);
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(second.value, 0.25f);  // one frame's worth, not two
}

TEST(TweenManager, CallbacksMayKillOrFinishAnyTweenIncludingTheirOwn) {
  TweenManager tweens;
  Probe<float> a, b, c, d;
  std::vector<std::string> log;
  // The callbacks capture these by reference, as the handles exist only after Add. They are all
  // set before the first update.
  TweenHandle ha, hb, hc, hd;

  // a completes and in its callback kills itself (already over), finishes b and kills d,
  // which comes later in this very update.
  auto ta = Linear(a, 1, 0.5f);
  ta->OnComplete([&] {
    log.push_back("a");
    EXPECT_FALSE(tweens.Kill(ha));
    EXPECT_TRUE(tweens.Complete(hb));
    EXPECT_TRUE(tweens.Kill(hd));
  });
  auto tb = Linear(b, 1, 4);
  tb->OnComplete([&] { log.push_back("b"); });
  // c finishes itself from its own update callback: that waits for its step to return.
  auto tc = Linear(c, 1, 4);
  tc->OnUpdate([&] { EXPECT_TRUE(tweens.Complete(hc)); }).OnComplete([&] { log.push_back("c"); });
  auto td = Linear(d, 1, 4);
  td->OnComplete([&] { log.push_back("d"); });
  ha = tweens.Add(std::move(ta));
  hb = tweens.Add(std::move(tb));
  hc = tweens.Add(std::move(tc));
  hd = tweens.Add(std::move(td));
  tweens.Update(0.5f, 0.5f);
  // b's entry comes straight after a's because Complete runs its callback within the call. c
  // follows when its own step is over, and d, killed before its turn, never wrote.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FLOAT_EQ(b.value, 1);
  EXPECT_FLOAT_EQ(c.value, 1);
  EXPECT_EQ(d.writes, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(TweenManager, ACompletionCallbackCanRestartItsOwnAnimation) {
  // The tutorial's dragging hand: when the move ends it starts again, without end.
  TweenManager tweens;
  Probe<float> x;
  int rounds = 0;
  // A std::function is used because a lambda held in an auto variable cannot name itself to start
  // the next round.
  std::function<void()> start = [&] {
    auto t = Tweens::FromTo(x.Set(), 0.0f, 1.0f, 0.5f);
    t->SetEase(Ease::Linear).OnComplete([&] {
      ++rounds;
      start();
    });
    tweens.Add(std::move(t));
  };
  start();
  // Each round takes two updates of 0.25 s, so ten updates make five rounds.
  Frames(tweens, 11, 0.25f);
  // A round ends every second update; the sixth has moved once.
  EXPECT_EQ(rounds, 5);
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

// A handle must identify the tween and not just the slot, or old code could stop a stranger that
// moved into it.
TEST(TweenManager, HandlesOfFreedSlotsStayDead) {
  TweenManager tweens;
  Probe<float> p;
  const TweenHandle old = tweens.Add(Linear(p, 1, 0.25f));
  tweens.Update(1, 1);
  const TweenHandle fresh = tweens.Add(Linear(p, 2, 1));
  EXPECT_EQ(fresh.index, old.index);  // the slot is reused...
  EXPECT_FALSE(tweens.IsActive(old));  // ...but the old handle does not reach the new tween
  EXPECT_FALSE(tweens.Kill(old));
  EXPECT_TRUE(tweens.IsActive(fresh));
  EXPECT_FALSE(TweenHandle{}.IsValid());
  // Created this late so that it holds only the line logged for the null tween, which is refused
  // with an invalid handle.
  LogCapture log;
  EXPECT_FALSE(tweens.Add(nullptr).IsValid());
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
