#include <gtest/gtest.h>

#include <optional>

#include "app/Script.h"

namespace app {
namespace {

TEST(Script, ParsesCommandsAndNamesTheLineOfAMistake) {
  std::string error;
  const auto script = Script::Parse(
      "# a toss\n\nwait 1.5\npress\nrelease\ntap\nclick MainPanel/Root/Middle/Start\nwait-panel FinishPanel 20\n"
      "ad watch\nscreenshot a.png\ndump b.json\nquit\n"
      "wait-level won 20\nclick InfoPanel/Root/Close 3\nwait-level lost\n"
      "click \"LevelPanel/Root/Scroll View/Viewport/Content/LevelItem2\" 4\nclick KingPanel/Root/Scroll\\ View/Go\n",
      "toss.txt", &error);
  ASSERT_TRUE(script) << error;
  using K = ScriptCommand::Kind;
  std::vector<K> kinds;
  for (const auto& c : script->commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Press, K::Release, K::Tap, K::Click, K::WaitPanel, K::Ad, K::Screenshot,
                                   K::Dump, K::Quit, K::WaitLevel, K::Click, K::WaitLevel, K::Click, K::Click}));
  EXPECT_EQ(script->commands[0].seconds, 1.5);
  EXPECT_EQ(script->commands[0].line, 3);
  EXPECT_EQ(script->commands[5].seconds, 20);
  // Timeouts: given, or 10 s.
  EXPECT_EQ(script->commands[4].seconds, 10);
  EXPECT_EQ(script->commands[10].argument, "won");
  EXPECT_EQ(script->commands[10].seconds, 20);
  EXPECT_EQ(script->commands[11].seconds, 3);
  EXPECT_EQ(script->commands[12].seconds, 10);
  // Names with spaces: quoted, or with the space escaped.
  EXPECT_EQ(script->commands[13].argument, "LevelPanel/Root/Scroll View/Viewport/Content/LevelItem2");
  EXPECT_EQ(script->commands[13].seconds, 4);
  EXPECT_EQ(script->commands[14].argument, "KingPanel/Root/Scroll View/Go");

  struct Bad {
    const char* text;
    const char* message;
  };
  for (const Bad& b : {Bad{"wait\n", "t.txt:1: wait needs a number of seconds"},
                       Bad{"press\nwait -1\n", "t.txt:2: wait needs a number of seconds"},
                       Bad{"click Start\n", "t.txt:1: click needs PANEL/PATH"},
                       Bad{"click P/Start soon\n", "t.txt:1: click's timeout must be seconds"},
                       Bad{"wait-clip soon\n", "t.txt:1: wait-clip's timeout must be seconds"},
                       Bad{"wait-level finished\n", "t.txt:1: wait-level needs started, won, released or lost"},
                       Bad{"wait-level won -2\n", "t.txt:1: wait-level's timeout must be seconds"},
                       Bad{"ad maybe\n", "t.txt:1: ad needs watch, close or fail"},
                       Bad{"tap now\n", "t.txt:1: tap takes no argument"},
                       Bad{"jump\n", "t.txt:1: unknown command \"jump\""},
                       Bad{"click P/Scroll View 3\n", "t.txt:1: too many words (quote a name that has spaces)"},
                       Bad{"click \"P/Scroll View\n", "t.txt:1: a quote is not closed"},
                       Bad{"click P/Start\\\n", "t.txt:1: a backslash at the end of the line escapes nothing"}}) {
    EXPECT_FALSE(Script::Parse(b.text, "t.txt", &error)) << b.text;
    EXPECT_EQ(error, b.message);
  }
}

TEST(Script, RunsFrameByFrameAndStopsOnTheFirstFailure) {
  std::vector<std::string> trace;
  ScriptHost host;
  host.frameSeconds = 0.5;
  host.finger = [&](bool down) { trace.push_back(down ? "down" : "up"); };
  host.click = [&](const std::string& path, std::string* why) {
    // This one path never becomes clickable, and the reason written here must reappear at the end
    // of the runner's final error.
    if (path == "P/Missing") {
      *why = "not there";
      return false;
    }
    trace.push_back("click " + path);
    return true;
  };
  host.clickUp = [&] { trace.push_back("click up"); };
  bool open = false;
  host.panelOpen = [&](const std::string&) { return open; };
  host.queueAd = [&](const std::string& o) { trace.push_back("ad " + o); return true; };
  std::string error;
  ScriptRunner runner(
      *Script::Parse("tap\nwait 1\nclick P/Start\nad close\nwait-panel P 1\nclick P/Missing 0.5\n", "s", &error), host);
  EXPECT_TRUE(runner.Step());  // tap: down
  EXPECT_TRUE(runner.Step());  // ... and up on the next frame
  EXPECT_TRUE(runner.Step());  // wait 1 s = two frames of 0.5 s
  EXPECT_TRUE(runner.Step());
  EXPECT_TRUE(runner.Step());  // click
  EXPECT_TRUE(runner.Step());  // click up; the ad is queued at once, then the panel wait starts
  // Six Steps have run: two for the tap, two for the wait, two for the click. The ad entry shows
  // up only after the seventh.
  EXPECT_EQ(trace, (std::vector<std::string>{"down", "up", "click P/Start", "click up"}));
  EXPECT_TRUE(runner.Step());
  EXPECT_EQ(trace.back(), "ad close");
  open = true;
  // The panel is open; the missing element is tried for 0.5 s, then the run fails.
  EXPECT_TRUE(runner.Step());
  EXPECT_FALSE(runner.Step());
  EXPECT_TRUE(runner.failed());
  EXPECT_EQ(runner.error(), "s:6: cannot click P/Missing within 0.5 s: not there");
}

TEST(Script, AClickWaitsUntilItsElementCanTakeIt) {
  ScriptHost host;
  host.frameSeconds = 0.1;
  int frame = 0;
  // Holds the frame of every accepted click, so a repeated click would fail the test as surely as
  // an early one.
  std::vector<int> clickedAt;
  host.click = [&](const std::string&, std::string* why) {
    if (frame < 3) {
      *why = "P/Start is covered by LoadPanel/Root";
      return false;
    }
    clickedAt.push_back(frame);
    return true;
  };
  host.clickUp = [] {};
  std::string error;
  ScriptRunner runner(*Script::Parse("click P/Start\n", "s", &error), host);
  while (runner.Step()) ++frame;
  EXPECT_FALSE(runner.failed()) << runner.error();
  EXPECT_EQ(clickedAt, std::vector<int>{3});
}

TEST(Script, WaitLevelWaitsForTheLevelsStateOrForOneMoreOfItsCounts) {
  // A level that starts on frame 2 and loses a piece on frames 3 and 6.
  int frame = 0;
  bool running = false;
  int lost = 0;
  ScriptHost host;
  host.frameSeconds = 0.5;
  host.levelValue = [&](const std::string& event) -> std::optional<int> {
    // An empty value means no level is running, which differs from a running level whose count is
    // still 0.
    if (!running) return std::nullopt;
    return event == "started" ? 1 : event == "lost" ? lost : 0;
  };
  std::string error;
  ScriptRunner runner(
      *Script::Parse("wait-level started\nwait-level lost\nwait-level lost\nwait-level won 1\n", "s", &error), host);
  int failedAfter = 0;
  while (runner.Step()) {
    ++frame;
    // The level changes after the Step, so a loss added as frame becomes 3 is first seen by the
    // fourth Step.
    running = frame >= 2;
    if (frame == 3 || frame == 6) ++lost;
    failedAfter = frame;
  }
  // The level starts on frame 2, the first loss is seen after frame 3 and the second only after
  // frame 6 (a count already reached does not end the next wait); "won" never comes, and its
  // wait gives up 1 s (two frames) later.
  EXPECT_TRUE(runner.failed());
  EXPECT_EQ(runner.error(), "s:4: the level did not reach \"won\" within 1 s");
  // The wait for "won" begins in the Step that sees the second loss, at frame 6, and two frames of
  // 0.5 s bring it to 8.
  EXPECT_EQ(failedAfter, 8);
}

TEST(Script, AWaitForAPanelThatNeverOpensFailsWithItsLine) {
  ScriptHost host;
  // A quarter is exact in binary, so four frames add up to exactly 1 s and the frame count below
  // cannot drift through rounding.
  host.frameSeconds = 0.25;
  host.panelOpen = [](const std::string&) { return false; };
  std::string error;
  ScriptRunner runner(*Script::Parse("wait-panel FinishPanel 1\n", "s", &error), host);
  int frames = 0;
  while (runner.Step()) ++frames;
  // Four Steps return true and the fifth reports the failure, so the full second is granted before
  // giving up.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(runner.error(), "s:1: panel FinishPanel did not open within 1 s");
}

}  // namespace
}  // namespace app
