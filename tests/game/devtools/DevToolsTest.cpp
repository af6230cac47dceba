// The developer tools over the game's own layouts: the F12 key exists only once installed, the
// panel lists every registered panel and opens it, its bacon buttons and the reset of the
// records, the tap-counting gift, and the level switcher's refusal of unknown maps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/Button.h"
#include "game/core/S0.h"
#include "game/devtools/DebugBtn.h"
#include "game/devtools/DebugPanel.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/DevToolsRegistry.h"
#include "game/devtools/Foo.h"
#include "game/devtools/SwitchLevel.h"
#include "game/persistence/WorldInfo.h"
#include "game/screens/features/LaBaBoxPanel.h"
#include "game/screens/features/SlotAndItemScreens.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialRegistry.h"
#include "tests/game/screens/SystemScreensFixture.h"

namespace game::system_screens_testing {
namespace {

class DevToolsTest : public SystemScreensFixture {
 protected:
  DevToolsTest() {
    RegisterSlotAndItemScreens(engine_->registry());
    RegisterDevTools(engine_->registry());
    RegisterTutorialComponents(engine_->registry());
  }
  ~DevToolsTest() override { DataContral::TestLv = -1; }

  void PressKey(engine::Key key) {
    engine::InputEvent e;
    e.type = engine::InputEventType::KeyDown;
    e.key = key;
    engine::Input::Current().Inject(e);
    Step();
    e.type = engine::InputEventType::KeyUp;
    engine::Input::Current().Inject(e);
    Step();
  }
  DebugPanel* Open() {
    DebugPanel* panel = root_->Add<DebugPanel>();
    EXPECT_NE(panel, nullptr);
    EXPECT_EQ(ContentErrors(), "");
    return panel;
  }
};

TEST_F(DevToolsTest, F12OpensAndClosesThePanelOnlyWhereTheToolsAreInstalled) {
  PressKey(engine::Key::F12);
  EXPECT_EQ(root_->Get<DebugPanel>(), nullptr);

  DevTools* tools = DevTools::Install();
  EXPECT_EQ(DevTools::Install(), tools);
  PressKey(engine::Key::F12);
  EXPECT_NE(root_->Get<DebugPanel>(), nullptr);
  PressKey(engine::Key::F12);
  EXPECT_EQ(root_->Get<DebugPanel>(), nullptr);
  EXPECT_FALSE(DataContral::IsDebug);
}

TEST_F(DevToolsTest, ThePanelListsEveryOtherRegisteredPanelAndOpensItInItsPlace) {
  DebugPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> listed;
  engine::GameObject* content = panel->PanelItemTra->parent();
  for (int i = 0; i < content->childCount(); ++i)
    if (content->GetChild(i)->activeSelf()) listed.push_back(content->GetChild(i)->name());
  std::vector<std::string> registered;
  for (const PanelKind& kind : AllPanelKinds())
    if (kind.name != "DebugPanel") registered.emplace_back(kind.name);
  std::sort(registered.begin(), registered.end());
  EXPECT_EQ(listed, registered);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "LaBaBoxPanel"), listed.end());

  Press(*panel, "Root/Panels/Viewport/Content/LaBaBoxPanel");
  EXPECT_EQ(root_->Get<DebugPanel>(), nullptr);
  EXPECT_NE(root_->Get<LaBaBoxPanel>(), nullptr);
}

TEST_F(DevToolsTest, EachTutorialScriptHasItsButtonWhichStartsIt) {
  engine::GameObject::Create("GameSupport")->AddComponent<GameSupport>();  // the scripts' clock
  DebugPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(ActiveAt(*panel, "Root/TutorialCaption"));
  for (std::string_view script : TutorialManager::ScriptNames())
    EXPECT_TRUE(ActiveAt(*panel, "Root/Tutorials/" + std::string(script))) << script;

  Press(*panel, "Root/Tutorials/ADTutorial");
  EXPECT_EQ(root_->Get<DebugPanel>(), nullptr);
  EXPECT_TRUE(TutorialManager::IsShowTutorial());
  EXPECT_NE(root_->GetPanel("TutorialPanel"), nullptr);
  // The script is a short pause; it ends by itself and takes its overlay with it.
  StepSeconds(3);
  EXPECT_FALSE(TutorialManager::IsShowTutorial());
  EXPECT_EQ(root_->GetPanel("TutorialPanel"), nullptr);
}

TEST_F(DevToolsTest, TheBaconButtonsPayAndSaveAtOnce) {
  DebugPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const int before = bacon();
  Press(*panel, "Root/AddCoin");
  EXPECT_EQ(bacon(), before + 100000);
  Press(*panel, "Root/AddDiamond");
  EXPECT_EQ(bacon(), before + 101000);  // bacon too, as its neighbour
  EXPECT_EQ(StoredPlayer().WorldInfos.at(0).Currency.at(0), before + 101000);
}

TEST_F(DevToolsTest, TheTitleGivesItsGiftOnTheFifthTapOncePerPlayer) {
  DebugPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const int before = bacon();
  for (int tap = 1; tap <= 10; ++tap) {
    Press(*panel, "Root/Title");
    EXPECT_EQ(bacon(), before + (tap >= 5 ? 500 : 0)) << "tap " << tap;
  }
  EXPECT_EQ(player->GetCustomInfo("DebugPanelGift"), 1);
  EXPECT_EQ(StoredPlayer().CustomInfo.at("DebugPanelGift"), 1);

  // A panel opened later counts afresh, but the player had the gift.
  panel->CloseBtnCB();
  Step();
  panel = Open();
  for (int tap = 0; tap < 5; ++tap) Press(*panel, "Root/Title");
  EXPECT_EQ(bacon(), before + 500);
}

TEST_F(DevToolsTest, ResettingAsksFirstThenWritesFreshRecordsAndQuits) {
  world().SetCurrency(CurrencyType::Coin, 500);
  DataContral::SaveData();
  DebugPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Press(*panel, "Root/Reset");
  EXPECT_TRUE(ActiveAt(*panel, "Root/Confirm"));
  Press(*panel, "Root/Confirm/No");
  EXPECT_FALSE(ActiveAt(*panel, "Root/Confirm"));
  EXPECT_FALSE(engine_->quitRequested());
  EXPECT_EQ(StoredPlayer().WorldInfos.at(0).Currency.at(0), bacon());

  Press(*panel, "Root/Reset");
  Press(*panel, "Root/Confirm/Yes");
  EXPECT_TRUE(engine_->quitRequested());
  PlayerInfo fresh;
  fresh.InitDefault();
  EXPECT_EQ(StoredPlayer().ToJson(), fresh.ToJson());
}

TEST_F(DevToolsTest, ThePointerProbeSeesAHoldOffTheUIUntilItIsLetGo) {
  Foo* probe = engine::GameObject::Create("Probe")->AddComponent<Foo>();
  engine::InputEvent e;
  e.type = engine::InputEventType::PointerDown;
  e.position = {540, 1170};
  engine::Input::Current().Inject(e);
  Step();
  EXPECT_TRUE(probe->canmove);
  e.type = engine::InputEventType::PointerUp;
  engine::Input::Current().Inject(e);
  Step();
  EXPECT_FALSE(probe->canmove);
}

TEST_F(DevToolsTest, TheSwitcherRefusesAMapThatDoesNotExistAndAnyMapWhileTheGameStarts) {
  S0::stage = S0::Stage::Initialising;
  EXPECT_FALSE(SwitchLevel::Play(3));
  S0::stage = S0::Stage::HomeLoading;
  EXPECT_FALSE(SwitchLevel::Play(9999));
  EXPECT_EQ(DataContral::TestLv, -1);
  S0::stage = S0::Stage::Starting;
}

}  // namespace
}  // namespace game::system_screens_testing
