#include <gtest/gtest.h>

#include "app/Script.h"

namespace app {
namespace {

TEST(Script, ParsesCommandsAndNamesTheLineOfAMistake) {
  std::string error;
  const auto script = Script::Parse(
      "# a toss\n\nwait 1.5\npress\nrelease\ntap\nclick MainPanel/Root/Middle/Start\nwait-panel FinishPanel 20\n"
      "ad watch\nscreenshot a.png\ndump b.json\nquit\n",
      "toss.txt", &error);
  ASSERT_TRUE(script) << error;
  using K = ScriptCommand::Kind;
  std::vector<K> kinds;
  for (const auto& c : script->commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Press, K::Release, K::Tap, K::Click, K::WaitPanel, K::Ad, K::Screenshot,
                                   K::Dump, K::Quit}));
  EXPECT_EQ(script->commands[0].seconds, 1.5);
  EXPECT_EQ(script->commands[0].line, 3);
  EXPECT_EQ(script->commands[5].seconds, 20);

  struct Bad {
    const char* text;
    const char* message;
  };
  for (const Bad& b : {Bad{"wait\n", "t.txt:1: wait needs a number of seconds"},
                       Bad{"press\nwait -1\n", "t.txt:2: wait needs a number of seconds"},
                       Bad{"click Start\n", "t.txt:1: click needs PANEL/PATH"},
                       Bad{"ad maybe\n", "t.txt:1: ad needs watch, close or fail"},
                       Bad{"tap now\n", "t.txt:1: tap takes no argument"},
                       Bad{"jump\n", "t.txt:1: unknown command \"jump\""}}) {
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
  ScriptRunner runner(*Script::Parse("tap\nwait 1\nclick P/Start\nad close\nwait-panel P 1\nclick P/Missing\n", "s", &error),
                      host);
  EXPECT_TRUE(runner.Step());  // tap: down
  EXPECT_TRUE(runner.Step());  // ... and up on the next frame
  EXPECT_TRUE(runner.Step());  // wait 1 s = two frames of 0.5 s
  EXPECT_TRUE(runner.Step());
  EXPECT_TRUE(runner.Step());  // click
  EXPECT_TRUE(runner.Step());  // click up; the ad is queued at once, then the panel wait starts
  EXPECT_EQ(trace, (std::vector<std::string>{"down", "up", "click P/Start", "click up"}));
  EXPECT_TRUE(runner.Step());
  EXPECT_EQ(trace.back(), "ad close");
  open = true;
  EXPECT_FALSE(runner.Step());
  EXPECT_TRUE(runner.failed());
  EXPECT_EQ(runner.error(), "s:6: cannot click P/Missing: not there");
}

TEST(Script, AWaitForAPanelThatNeverOpensFailsWithItsLine) {
  ScriptHost host;
  host.frameSeconds = 0.25;
  host.panelOpen = [](const std::string&) { return false; };
  std::string error;
  ScriptRunner runner(*Script::Parse("wait-panel FinishPanel 1\n", "s", &error), host);
  int frames = 0;
  while (runner.Step()) ++frames;
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(runner.error(), "s:1: panel FinishPanel did not open within 1 s");
}

}  // namespace
}  // namespace app
