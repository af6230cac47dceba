// The tutorial scripts: the new-player and advertisement pauses (their bacon, their game time,
// one at a time, the save at their end) and starting them by name.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace game::tutorial_testing {
namespace {

class TutorialManagerTest : public TutorialFixture {
 protected:
  bool Open() const { return root_->Get<TutorialPanel>() != nullptr; }
};

TEST_F(TutorialManagerTest, TheNewPlayerScriptTopsBaconUpBelowAHundredOnly) {
  struct Case {
    int before, after;
  };
  for (const Case c : {Case{40, 140}, Case{99, 199}, Case{100, 100}, Case{150, 150}}) {
    world().SetCurrency(CurrencyType::Coin, static_cast<float>(c.before - bacon()));
    TutorialManager::ShowNewTutorial();
    TutorialManager::ShowNewTutorial();  // already running: nothing more
    EXPECT_EQ(bacon(), c.after) << c.before;
    StepSeconds(2);
    EXPECT_FALSE(TutorialManager::IsShowTutorial());
  }
}

TEST_F(TutorialManagerTest, AScriptPausesInGameTimeThenClosesTheOverlayAndSaves) {
  const int before = bacon();
  ASSERT_TRUE(TutorialManager::Show(TutorialManager::Script::AD));
  EXPECT_EQ(bacon(), before);  // the advertisement script pays nothing
  EXPECT_TRUE(TutorialManager::IsShowTutorial());
  EXPECT_FALSE(TutorialManager::Show("NewTutorial"));  // one script at a time
  Step();
  EXPECT_TRUE(Open());

  // Frozen, it waits.
  engine::Time::SetTimeScale(0);
  StepSeconds(5);
  EXPECT_TRUE(Open());
  engine::Time::SetTimeScale(1);

  world().SetCurrency(CurrencyType::Coin, 3.0f);  // changed meanwhile: the end's save has it
  StepSeconds(1.6);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(TutorialManager::IsShowTutorial());
  EXPECT_EQ(static_cast<int>(StoredPlayer().WorldInfos.at(0).Currency.at(0)), before + 3);
}

TEST_F(TutorialManagerTest, ScriptsAreNamedForTheDeveloperTools) {
  for (std::string_view name : TutorialManager::ScriptNames()) EXPECT_TRUE(TutorialManager::ScriptNamed(name)) << name;
  EXPECT_FALSE(TutorialManager::Show("NoSuchTutorial"));
  EXPECT_FALSE(Open());
  EXPECT_TRUE(TutorialManager::Show("ADTutorial"));
  StepSeconds(2);
  EXPECT_FALSE(Open());
}

// Outside a level the first-play script has nothing to show: it ends at once, overlay and all.
TEST_F(TutorialManagerTest, TheFirstPlayScriptOutsideALevelEndsAtOnce) {
  TutorialManager::Show(TutorialManager::Script::FirstPlay);
  Step(3);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(TutorialManager::IsShowTutorial());
}

}  // namespace
}  // namespace game::tutorial_testing
