/*
 * Checks how EvtDispatcher keeps and runs its listeners for each event: newest first, duplicates
 * allowed, and removal possible while the event is being triggered. Each Listener appends its name
 * to g_calls, and the tests compare that list with the expected order. Both the dispatcher and
 * g_calls are global, so the fixture empties them before a test; it drops the listeners again
 * afterwards because they point to locals of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/EvtDispatcher.h"

namespace game {
namespace {

std::vector<std::string> g_calls;

// The two optional members make a call change the listener list in the middle of a trigger:
// removeOnCall takes this listener off that event, and alsoRemove takes another one off
// OnTimeChange.
struct Listener {
  std::string name;
  Events removeOnCall = Events::None;
  Listener* alsoRemove = nullptr;
  void OnEvent(const EvtArgs& args) {
    // A first argument is appended to the name, as in C:5. It must be an int, since any_cast
    // throws for any other type. The call is recorded before the removals below, so a listener
    // that removes itself still shows up once.
    g_calls.push_back(name + (args.empty() ? "" : ":" + std::to_string(std::any_cast<int>(args[0]))));
    if (removeOnCall != Events::None) EvtDispatcher::RemoveListener(removeOnCall, this, &Listener::OnEvent);
    if (alsoRemove) EvtDispatcher::RemoveListener(Events::OnTimeChange, alsoRemove, &Listener::OnEvent);
  }
};

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    EvtDispatcher::RemoveAllListener();
    g_calls.clear();
  }
  void TearDown() override { EvtDispatcher::RemoveAllListener(); }
};

TEST_F(Dispatcher, EventNumbersAreFixed) {
  EXPECT_EQ(static_cast<int>(Events::OnTimeChange), 16);
  EXPECT_EQ(static_cast<int>(Events::OnSkinChange), 38);
  EXPECT_EQ(static_cast<int>(Events::OnRewardADStateChange), 43);
  // The count is one more than the highest number, 43, so 44 is the first value without a name and
  // EventName answers with a question mark.
  EXPECT_EQ(kEventCount, 44);
  EXPECT_EQ(EventName(Events::OnFinshSkill), "OnFinshSkill");
  EXPECT_EQ(EventName(static_cast<Events>(44)), "?");
}

TEST_F(Dispatcher, LastAddedRunsFirstWithThePayload) {
  Listener a{"A"}, b{"B"}, c{"C"};
  for (Listener* l : {&a, &b, &c}) EvtDispatcher::AddListener(Events::OnCurrencyChange, l, &Listener::OnEvent);
  EvtDispatcher::Trigger(Events::OnCurrencyChange, {std::any(5)});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C:5", "B:5", "A:5"}));
}

TEST_F(Dispatcher, TriggeringAnEventWithoutListenersDoesNothing) {
  engine::LogCapture capture;
  EvtDispatcher::Trigger(Events::OnNewDay);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnNewDay));
}

TEST_F(Dispatcher, DuplicatesRunTwiceAndOneFreshlyBoundRemovalTakesBoth) {
  Listener a{"A"};
  EvtDispatcher::AddListener(Events::OnTimeChange, &a, &Listener::OnEvent);
  EvtDispatcher::AddListener(Events::OnTimeChange, &a, &Listener::OnEvent);
  EvtDispatcher::Trigger(Events::OnTimeChange);
  EXPECT_EQ(g_calls.size(), 2u);
  // Bind makes a new callback here, so the removal has to match by object and method and not by
  // the identity of the stored entry.
  EvtDispatcher::RemoveListener(Events::OnTimeChange, EvtDispatcher::Bind(&a, &Listener::OnEvent));
  g_calls.clear();
  EvtDispatcher::Trigger(Events::OnTimeChange);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(EvtDispatcher::HasEvent(Events::OnTimeChange));  // the empty list stays
  // Without a callback argument the whole entry of the event goes, not just its listeners.
  EvtDispatcher::RemoveListener(Events::OnTimeChange);
  EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnTimeChange));
}

TEST_F(Dispatcher, RemovalDuringATriggerNeitherSkipsNorRepeats) {
  // B removes itself; C removes A, which sits before it in the list; D was added first.
  Listener d{"D"}, a{"A"}, b{"B", Events::OnTimeChange}, c{"C"};
  // The list is D, A, B, C and runs from the end. C runs and removes A, B runs and removes itself,
  // then D runs. A is not called, although it was in the list when the trigger began.
  c.alsoRemove = &a;
  for (Listener* l : {&d, &a, &b, &c}) EvtDispatcher::AddListener(Events::OnTimeChange, l, &Listener::OnEvent);
  EvtDispatcher::Trigger(Events::OnTimeChange);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "B", "D"}));
  g_calls.clear();
  EvtDispatcher::Trigger(Events::OnTimeChange);
  // C asks again for the removal of A, which is already gone; that has no effect.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "D"}));
}

TEST_F(Dispatcher, ANullEntryIsReportedAndTheOthersStillRun) {
  engine::LogCapture capture;
  Listener a{"A"}, b{"B"};
  EvtDispatcher::AddListener(Events::OnLaterInit, &a, &Listener::OnEvent);
  // The null entry sits between the two listeners, so A runs only if the loop goes on after
  // reporting it.
  EvtDispatcher::AddListener(Events::OnLaterInit, nullptr);
  EvtDispatcher::AddListener(Events::OnLaterInit, &b, &Listener::OnEvent);
  EvtDispatcher::Trigger(Events::OnLaterInit);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(capture.Contains("evt is NULL!!", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
