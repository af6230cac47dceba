#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/ui/core/UIGraphicRaycaster.h"
#include "tests/game/ui/core/PanelFixture.h"

namespace game::panel_testing {
namespace {

using UIRootTest = PanelFixture;

// A class that forgets its own declaration would load its base's layout: it is no panel type.
class ForgetfulPanel : public APanel {};
// These are settled at compile time, so a change that lets a wrong class through stops the build
// instead of failing at run time.
static_assert(Panel<APanel> && Panel<DialogPanel>);
// PopupPanel and BasePanel are refused by themselves, just like a class that merely inherits a
// declaration.
static_assert(!Panel<ForgetfulPanel> && !Panel<PopupPanel> && !Panel<BasePanel>);

TEST_F(UIRootTest, TheRootLayoutBuildsAPersistentStackWithItsPartsAndAClearMask) {
  EXPECT_EQ(ContentErrors(), "");
  ASSERT_NE(root_, nullptr);
  EXPECT_EQ(&root_->gameObject(), rootObject_);
  EXPECT_TRUE(rootObject_->persistent());
  ASSERT_NE(root_->Root, nullptr);
  EXPECT_EQ(root_->Root->name(), "Root");
  ASSERT_NE(root_->Effect, nullptr);
  ASSERT_NE(root_->UICamera, nullptr);
  EXPECT_NE(root_->canvasScaler, nullptr);
  ASSERT_NE(root_->MaskImg, nullptr);
  EXPECT_EQ(root_->MaskAlpha(), 0);
  // The counter starts at 0 and goes up by 3 before a new panel takes its value, so the first
  // panel is drawn at 3, not at 0.
  EXPECT_EQ(root_->currentUILayer, 0);
  EXPECT_TRUE(root_->OpenPanels().empty());
  // The pools' floating tips go under the panel container.
  ASSERT_TRUE(TipHost::Current().ready());
  EXPECT_EQ(TipHost::Current().container(), root_->Root);
  // The UI camera is no game camera.
  EXPECT_NE(engine::Camera::main(), root_->UICamera);
}

// Separates what happens once per instance (the init, the event, the sort order) from what happens
// on every Add (the show).
TEST_F(UIRootTest, OpeningAnOpenOrHiddenPanelAgainOnlyShowsIt) {
  EventCount added(Events::OnNewPanelAdd);
  APanel* a = root_->Add<APanel>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->inits, 1);
  EXPECT_EQ(a->shows, 1);
  EXPECT_EQ(added.count, 1);

  // The panel is still visible here, yet Add counts as another show and hands back the same
  // instance.
  EXPECT_EQ(root_->Add<APanel>(), a);
  root_->Close<APanel>(false);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(root_->Add<APanel>(), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(a->inits, 1);
  // Three calls to Add make three shows: the first opening, the call on the visible panel and the
  // one after hiding. The init count stays at 1 because no new instance was built.
  EXPECT_EQ(a->shows, 3);
  EXPECT_EQ(added.count, 1);
  EXPECT_EQ(a->GetCurrentSortLayer(), 3);
  // Only a newly built panel moves the counter. If showing again moved it too, it would stand at 9
  // by now.
  EXPECT_EQ(root_->currentUILayer, 3);
}

TEST_F(UIRootTest, NewPanelsAreDrawnAt3_6_9AndTheNextOneAfterClosingAt12) {
  APanel* a = root_->Add<APanel>();
  BPanel* b = root_->Add<BPanel>();
  CPanel* c = root_->Add<CPanel>();
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->GetCurrentSortLayer(), 3);
  EXPECT_EQ(b->GetCurrentSortLayer(), 6);
  EXPECT_EQ(c->GetCurrentSortLayer(), 9);
  for (BasePanel* p : std::vector<BasePanel*>{a, b, c}) {
    // Each one under the container, on the UI layer, with a canvas of its own and a hit-tester.
    EXPECT_EQ(p->gameObject().parent(), root_->Root);
    EXPECT_EQ(p->gameObject().layer(), UIGraphicRaycaster::kUILayer);
    ASSERT_NE(p->canvas(), nullptr);
    EXPECT_TRUE(p->canvas()->overrideSorting());
    EXPECT_EQ(p->canvas()->sortingOrder(), p->GetCurrentSortLayer());
    auto* raycaster = p->gameObject().GetComponent<UIGraphicRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    EXPECT_EQ(raycaster->blockingMask, UIGraphicRaycaster::kUILayerMask);
    EXPECT_FALSE(raycaster->ignoreReversedGraphics);
  }
  // The list keeps the order of opening, which the home-screen check and the choice of the top
  // panel depend on.
  std::vector<BasePanel*> expected{a, b, c};
  EXPECT_EQ(root_->OpenPanels(), expected);

  root_->Close<BPanel>(true);
  root_->Close<APanel>(true);
  root_->Close<CPanel>(true);
  Step();
  EXPECT_TRUE(root_->OpenPanels().empty());
  APanel* again = root_->Add<APanel>();
  ASSERT_NE(again, nullptr);
  // Closing gives no order back: the counter stayed at 9 while the stack emptied, so the next
  // panel gets 9 + 3 = 12.
  EXPECT_EQ(again->GetCurrentSortLayer(), 12);
  EXPECT_EQ(again->canvas()->sortingOrder(), 12);
}

// The counter moves for each of the five panels, whichever order they end up with: 3 for home, 6
// for load (drawn at 1000), 9 for privacy (drawn at 9999), 12 for shop (drawn at 4) and 15 for the
// last.
TEST_F(UIRootTest, FixedAndRelativeOrdersReplaceTheAutomaticOneWhichIsStillUsedUp) {
  MainPanel* home = root_->Add<MainPanel>();
  LoadPanel* load = root_->Add<LoadPanel>();
  PrivacyPanel* privacy = root_->Add<PrivacyPanel>();
  ShopPanel* shop = root_->Add<ShopPanel>();
  APanel* later = root_->Add<APanel>();
  ASSERT_TRUE(home && load && privacy && shop && later);
  EXPECT_EQ(home->GetCurrentSortLayer(), 3);
  EXPECT_EQ(load->canvas()->sortingOrder(), 1000);
  EXPECT_EQ(privacy->canvas()->sortingOrder(), 9999);
  // The relative order puts the shop just above the home screen's 3, and so below a panel that
  // takes the next automatic order.
  EXPECT_EQ(shop->GetCurrentSortLayer(), 4);
  EXPECT_EQ(shop->canvas()->sortingOrder(), 4);
  EXPECT_EQ(later->GetCurrentSortLayer(), 15);
  EXPECT_EQ(root_->currentUILayer, 15);
  // The first frame keeps every canvas sorting on its own, at the order it was given.
  Step();
  EXPECT_TRUE(shop->canvas()->overrideSorting());
  EXPECT_EQ(shop->canvas()->sortingOrder(), 4);
}

// The event and the log entry come during Close itself, while the queued action waits for the next
// frame. Code that relies on both must not expect them together.
TEST_F(UIRootTest, ClosingTheLastPopupOverTheHomeScreenRunsTheOldestBackActionOneFrameLater) {
  root_->Add<MainPanel>();
  root_->Add<DialogPanel>();
  std::vector<int> ran;
  // The dialog covers the home screen, so neither action may run now and both are queued in the
  // order they were added.
  root_->AddBackEvts([&] { ran.push_back(1); });
  root_->AddBackEvts([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(root_->BackEvts.size(), 2u);

  EventCount back(Events::OnBackMainPanel);
  engine::LogCapture log;
  root_->Close<DialogPanel>(true);
  EXPECT_EQ(back.count, 1);
  EXPECT_TRUE(log.Contains("Back!"));
  EXPECT_TRUE(ran.empty());
  Step();
  EXPECT_EQ(ran, std::vector<int>{1});
  // Staying on the home screen does not empty the queue. One return runs one action, and the
  // second waits for another return.
  Step(5);
  EXPECT_EQ(ran, std::vector<int>{1});

  // The next return to the home screen runs the next one.
  root_->Add<DialogPanel>();
  root_->Close<DialogPanel>(true);
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(back.count, 2);

  // On the home screen an action runs at once.
  root_->AddBackEvts([&] { ran.push_back(3); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// When the delayed action is due, BPanel already lies over the home screen. The action is neither
// run nor dropped: it stays in BackEvts for a later return.
TEST_F(UIRootTest, AReturnThatDoesNotLastAFrameRunsNoBackAction) {
  root_->Add<MainPanel>();
  root_->Add<APanel>();
  int ran = 0;
  root_->AddBackEvts([&] { ++ran; });
  root_->Close<APanel>(true);
  root_->Add<BPanel>();  // opened before the frame is over
  Step(3);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(root_->BackEvts.size(), 1u);
}

struct HomeCase {
  const char* name;
  std::vector<std::string> open;
  std::vector<std::string> hide;
  bool home;
  friend void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }
};

class HomeScreenTest : public PanelFixture, public ::testing::WithParamInterface<HomeCase> {};

// The answer is checked twice, directly through ChackIsMainPanel and by its effect, since
// AddBackEvts runs an action at once only on the home screen.
TEST_P(HomeScreenTest, TheHomeScreenCountsAsReachedOnlyAloneOrWithTheTutorialSecond) {
  // Add and Close take the panel type as a template argument, so this table turns the names in the
  // cases into calls. The cast to void is needed because both arms of the conditional must have
  // the same type, and Add returns a pointer. A name that is not listed makes at() throw instead
  // of being skipped.
  const std::map<std::string, std::function<void(bool hide)>> panels{
      {"Main", [&](bool hide) { hide ? root_->Close<MainPanel>(false) : (void)root_->Add<MainPanel>(); }},
      {"Tutorial", [&](bool hide) { hide ? root_->Close<TutorialPanel>(false) : (void)root_->Add<TutorialPanel>(); }},
      {"A", [&](bool hide) { hide ? root_->Close<APanel>(false) : (void)root_->Add<APanel>(); }},
  };
  for (const std::string& p : GetParam().open) panels.at(p)(false);
  for (const std::string& p : GetParam().hide) panels.at(p)(true);
  EXPECT_EQ(root_->ChackIsMainPanel(), GetParam().home);
  int ran = 0;
  root_->AddBackEvts([&] { ++ran; });
  EXPECT_EQ(ran, GetParam().home ? 1 : 0);
}

// Hidden panels still count: a hidden home screen alone is accepted, while a hidden A over it is
// not. Order counts too, so Main then Tutorial is the home screen but Tutorial then Main is not.
// Three panels fail even with the tutorial among them.
INSTANTIATE_TEST_SUITE_P(
    PanelStack, HomeScreenTest,
    ::testing::Values(HomeCase{"Nothing", {}, {}, false}, HomeCase{"HomeAlone", {"Main"}, {}, true},
                      HomeCase{"HomeHidden", {"Main"}, {"Main"}, true},
                      HomeCase{"HomeThenTutorial", {"Main", "Tutorial"}, {}, true},
                      HomeCase{"TutorialThenHome", {"Tutorial", "Main"}, {}, false},
                      // With two panels only the second is examined.
                      HomeCase{"OtherThenTutorial", {"A", "Tutorial"}, {}, true},
                      HomeCase{"HomeAndAPopup", {"Main", "A"}, {}, false},
                      HomeCase{"HomeAndAHiddenPopup", {"Main", "A"}, {"A"}, false},
                      HomeCase{"HomeTutorialAndAPopup", {"Main", "A", "Tutorial"}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIRootTest, AHiddenPanelKeepsThePlayerOffTheHomeScreen) {
  root_->Add<MainPanel>();
  APanel* a = root_->Add<APanel>();
  EventCount back(Events::OnBackMainPanel);
  root_->Close<APanel>(false);
  EXPECT_EQ(back.count, 0);
  EXPECT_EQ(root_->Get<APanel>(), a);
  EXPECT_EQ(a->closes, 0);  // hiding does not close
  // The hidden panel is still in the list, so this action is queued although only the home screen
  // can be seen.
  int ran = 0;
  root_->AddBackEvts([&] { ++ran; });
  Step(2);
  EXPECT_EQ(ran, 0);
  // Now the panel really leaves the list. The event is raised, and the action queued above runs in
  // the following frame.
  root_->Close<APanel>(true);
  Step();
  EXPECT_EQ(back.count, 1);
  EXPECT_EQ(ran, 1);
}

TEST_F(UIRootTest, WhileCanShowPanelIsOffNoReturnIsNoticedAndBackActionsWait) {
  root_->Add<MainPanel>();
  root_->Add<APanel>();
  // The switch goes off before the close, so the home screen is left alone on the stack without
  // the return being announced.
  UIRoot::CanShowPanel = false;
  EventCount back(Events::OnBackMainPanel);
  engine::LogCapture log;
  root_->Close<APanel>(true);
  int ran = 0;
  // With the home screen alone on the stack an action would normally run at once. The switch holds
  // this one back, and it is kept in the queue rather than lost.
  root_->AddBackEvts([&] { ++ran; });
  Step(3);
  EXPECT_EQ(back.count, 0);
  EXPECT_FALSE(log.Contains("Back!"));
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(root_->BackEvts.size(), 1u);
}

// The home screen is alone from the start, so a Close that looked at the stack without having
// removed a panel would wrongly announce a return. The count of 0 rules that out for closing and
// for hiding.
TEST_F(UIRootTest, ClosingATypeThatIsNotOpenDoesNothing) {
  root_->Add<MainPanel>();
  EventCount back(Events::OnBackMainPanel);
  root_->Close<APanel>(true);
  root_->Close<APanel>(false);
  EXPECT_EQ(back.count, 0);
  EXPECT_EQ(root_->OpenPanels().size(), 1u);
  EXPECT_EQ(root_->Get<APanel>(), nullptr);
}

// Two ways to fail: GhostPanel has no layout at all, while WrongPanel has one whose root object
// lacks the expected component. In both cases Add returns null and logs an error that names the
// path.
TEST_F(UIRootTest, APanelWithoutItsLayoutOrOfAnotherClassIsNotOpened) {
  EventCount added(Events::OnNewPanelAdd);
  engine::LogCapture log;
  EXPECT_EQ(root_->Add<GhostPanel>(), nullptr);
  EXPECT_TRUE(log.Contains("UIRoot: no panel layout at \"UI/GhostPanel\"", engine::LogLevel::Error));
  EXPECT_EQ(root_->Add<WrongPanel>(), nullptr);
  EXPECT_TRUE(log.Contains("UIRoot: the layout \"UI/WrongPanel\" does not carry a WrongPanel on its root object",
                           engine::LogLevel::Error));
  // The object built from the wrong layout gets a frame to disappear before the container's
  // children are counted.
  Step();
  EXPECT_EQ(added.count, 0);
  // A failed opening uses up no order, so the next panel that does open would still get 3.
  EXPECT_EQ(root_->currentUILayer, 0);
  EXPECT_TRUE(root_->OpenPanels().empty());
  EXPECT_EQ(root_->Root->childCount(), 0);
}

TEST_F(UIRootTest, APanelDestroyedBehindTheStacksBackLeavesTheList) {
  APanel* a = root_->Add<APanel>();
  // The object is destroyed directly, without Close, so the stack has to notice by itself that its
  // entry is gone. Otherwise Get would return a dangling pointer.
  engine::GameObject::Destroy(&a->gameObject());
  Step();
  EXPECT_TRUE(root_->OpenPanels().empty());
  EXPECT_EQ(root_->Get<APanel>(), nullptr);
  APanel* fresh = root_->Add<APanel>();
  ASSERT_NE(fresh, nullptr);
  // The destroyed panel had used up 3, and that order is not handed out again.
  EXPECT_EQ(fresh->GetCurrentSortLayer(), 6);
}

// The panels live under the persistent root, so a scene change must leave them in place, and still
// active.
TEST_F(UIRootTest, OpenPanelsSurviveASceneLoad) {
  std::filesystem::create_directories(content_.path() / "Scenes");
  testing_support::WriteFile(content_.path() / "Scenes" / "Next.json", R"({ "objects": [ { "name": "Thing" } ] })");
  MainPanel* home = root_->Add<MainPanel>();
  ASSERT_TRUE(engine_->scenes().LoadSceneNow("Next"));
  Step();
  EXPECT_EQ(UIRoot::Inst, root_);
  EXPECT_EQ(root_->Get<MainPanel>(), home);
  EXPECT_TRUE(home->gameObject().activeInHierarchy());
}

TEST_F(UIRootTest, TheBootScenesEntryBuildsTheRootThatLaterScenesKeep) {
  // A boot scene of its own, holding the root the way the game's boot scene lists it.
  std::filesystem::create_directories(content_.path() / "Scenes");
  testing_support::WriteFile(content_.path() / "Scenes" / "Boot.json",
                             R"({ "objects": [ { "name": "UIRoot", "prefab": "UI/UIRoot" } ] })");
  testing_support::WriteFile(content_.path() / "Scenes" / "Next.json", R"({ "objects": [] })");
  // The fixture's root goes first, or the one in the boot scene would be a second root and be
  // removed. Destroying it immediately matters, because Inst has to be null before the scene is
  // loaded.
  engine::GameObject::DestroyImmediate(rootObject_);
  ASSERT_EQ(UIRoot::Inst, nullptr);
  ASSERT_TRUE(engine_->scenes().LoadSceneNow("Boot"));
  ASSERT_NE(UIRoot::Inst, nullptr);
  EXPECT_EQ(ContentErrors(), "");
  // From here on root_ refers to the destroyed root, so the rest of the test works through this
  // pointer.
  UIRoot* booted = UIRoot::Inst;
  ASSERT_NE(booted->Add<MainPanel>(), nullptr);
  ASSERT_TRUE(engine_->scenes().LoadSceneNow("Next"));
  Step();
  EXPECT_EQ(UIRoot::Inst, booted);
  EXPECT_NE(booted->Get<MainPanel>(), nullptr);
}

TEST_F(UIRootTest, ASecondRootIsRemovedAndTheFirstKeepsItsPanels) {
  MainPanel* home = root_->Add<MainPanel>();
  // The new root is built while the first is still in place. Inst must go on pointing to the
  // first, since that is the one holding the open panels.
  engine::Resources::Get().Instantiate("UI/UIRoot");
  Step();
  EXPECT_EQ(UIRoot::Inst, root_);
  EXPECT_EQ(root_->Get<MainPanel>(), home);
  // Checking Inst alone would miss a duplicate that lingers in the scene, so the top-level objects
  // carrying a UIRoot are counted as well.
  int roots = 0;
  for (const auto& r : engine_->roots()) roots += r->GetComponent<UIRoot>() ? 1 : 0;
  EXPECT_EQ(roots, 1);
}

// The tutorial is opened first, yet it has to end up as the last child after two more openings:
// index 2 of 3 children.
TEST_F(UIRootTest, AnOpenTutorialOverlayStaysLastAmongThePanels) {
  TutorialPanel* tutorial = root_->Add<TutorialPanel>();
  root_->Add<MainPanel>();
  root_->Add<APanel>();
  EXPECT_EQ(tutorial->gameObject().GetSiblingIndex(), root_->Root->childCount() - 1);
}

// --- saving ----------------------------------------------------------------------------------------

class PanelSaveTest : public PanelFixture {
 protected:
  // DataContral is given the addresses of this fixture's own records, so a close saves whatever
  // the test has put into them.
  PanelSaveTest() {
    player.InitDefault();
    world.InitDefault();
    DataContral::playerData = &player;
    DataContral::gameData = &world;
  }
  // Each record is looked for under its key, so "PlayerInfo" becomes PlayerInfo.json in the
  // temporary folder.
  std::filesystem::path Saved(const char* key) const { return saves_.path() / (std::string(key) + ".json"); }

  testing_support::TempDir saves_;
  PlayerInfo player;
  GameInfo world;
};

TEST_F(PanelSaveTest, EveryCloseWritesTheRecordsAndHidingDoesNot) {
  DataContral::SetSaveFolder(saves_.str());
  root_->Add<MainPanel>();
  APanel* a = root_->Add<APanel>();
  player.IsAgreePrivacy = true;

  root_->Close<APanel>(false);
  EXPECT_FALSE(std::filesystem::exists(Saved("PlayerInfo")));

  root_->Close<APanel>(true);
  EXPECT_EQ(a->closes, 1);
  DataContral::FlushSaves();
  ASSERT_TRUE(std::filesystem::exists(Saved("PlayerInfo")));
  ASSERT_TRUE(std::filesystem::exists(Saved("GameInfo")));
  const auto saved = nlohmann::json::parse(testing_support::ReadFile(Saved("PlayerInfo")));
  EXPECT_EQ(saved.at("IsAgreePrivacy"), true);
}

TEST_F(PanelSaveTest, APanelStillClosesWhenTheRecordsCannotBeWritten) {
  // The save folder is taken by a file: nothing can be written there.
  const std::filesystem::path blocked = saves_.path() / "blocked";
  testing_support::WriteFile(blocked, "not a folder");
  DataContral::SetSaveFolder(blocked.string());
  root_->Add<MainPanel>();
  APanel* a = root_->Add<APanel>();
  EventCount back(Events::OnBackMainPanel);
  engine::LogCapture log;
  root_->Close<APanel>(true);
  EXPECT_EQ(a->closes, 1);  // read before the frame ends: the panel is destroyed then
  Step();
  EXPECT_EQ(root_->Get<APanel>(), nullptr);
  EXPECT_EQ(back.count, 1);
  EXPECT_FALSE(DataContral::FlushSaves());
  const std::vector<engine::LogLine> lines = log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const engine::LogLine& l) { return l.level >= engine::LogLevel::Warning; }));
  EXPECT_EQ(testing_support::ReadFile(blocked), "not a folder");
}

// --- popups and Escape -------------------------------------------------------------------------------

TEST_F(UIRootTest, APopupFadesItsBackdropInPopsItsContentAndClosesOnABackdropTap) {
  DialogPanel* dialog = root_->Add<DialogPanel>();
  ASSERT_NE(dialog, nullptr);
  auto* backdrop = dialog->gameObject().Find("BackGround")->GetComponent<engine::UIImage>();
  engine::Transform& content = dialog->gameObject().Find("Root")->transform();
  // The alpha the backdrop should end on, about 0.502. The fade has to stop there and not go on to
  // fully opaque.
  const float authored = 128.0f / 255.0f;
  EXPECT_EQ(backdrop->color().a, 0);
  // Partway through, the backdrop must lie strictly between clear and its final alpha, and the
  // content must not yet be at its normal size.
  StepSeconds(0.1);
  EXPECT_GT(backdrop->color().a, 0);
  EXPECT_LT(backdrop->color().a, authored);
  EXPECT_NE(content.localScale().x, 1.0f);
  StepSeconds(0.6);
  EXPECT_NEAR(backdrop->color().a, authored, 1e-4);
  EXPECT_NEAR(content.localScale().x, 1.0f, 1e-5);

  // The backdrop is itself a button. Pressing it takes the panel off the stack within the call, so
  // no frame is stepped before the check.
  dialog->gameObject().Find("BackGround")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(root_->Get<DialogPanel>(), nullptr);
  EXPECT_EQ(dialog->closes, 1);
}

// The panel's object lives until the end of the frame, so a second press in the same frame
// reaches the close button again: the bindings released by Close must keep it from closing twice.
TEST_F(UIRootTest, ClosingReleasesThePanelsButtonBindingsAtOnce) {
  root_->Add<MainPanel>();
  DialogPanel* dialog = root_->Add<DialogPanel>();
  engine::Button* close = dialog->gameObject().Find("Root/Close")->GetComponent<engine::Button>();
  const engine::Ref<engine::Button> closeRef = close;
  close->Press();
  ASSERT_TRUE(closeRef);
  close->Press();
  EXPECT_EQ(dialog->closes, 1);
  EXPECT_EQ(close->onClick.listenerCount(), 0);
  EXPECT_EQ(root_->Get<DialogPanel>(), nullptr);
}

TEST_F(UIRootTest, EscapePressesTheTopPanelsCloseControlButNeverTheLoadingOrPrivacyScreens) {
  root_->Add<MainPanel>();
  root_->Add<DialogPanel>();
  PressEscape();
  EXPECT_EQ(root_->Get<DialogPanel>(), nullptr);
  EXPECT_NE(root_->Get<MainPanel>(), nullptr);
  // The home screen has no close control: nothing happens.
  PressEscape();
  EXPECT_EQ(root_->OpenPanels().size(), 1u);

  DialogPanel* dialog = root_->Add<DialogPanel>();
  // The loading screen now lies on top. Escape must neither close it nor reach through it to the
  // dialog underneath.
  root_->Add<LoadPanel>();
  PressEscape();
  EXPECT_EQ(root_->Get<DialogPanel>(), dialog);
  EXPECT_NE(root_->Get<LoadPanel>(), nullptr);
  root_->Close<LoadPanel>(true);

  // The same holds for the privacy screen: while it is on top, the dialog below does not receive
  // the key.
  root_->Add<PrivacyPanel>();
  PressEscape();
  EXPECT_EQ(root_->Get<DialogPanel>(), dialog);
  EXPECT_NE(root_->Get<PrivacyPanel>(), nullptr);
  root_->Close<PrivacyPanel>(true);
  Step();

  // A close button hidden for a moment is skipped: the backdrop still closes the dialog.
  dialog->gameObject().Find("Root/Close")->SetActive(false);
  PressEscape();
  EXPECT_EQ(root_->Get<DialogPanel>(), nullptr);
}

// --- fade mask -------------------------------------------------------------------------------------

TEST_F(UIRootTest, TheMaskIsOpaqueWithinTheFrameAndFadesOutOverHalfASecond) {
  int covered = 0;
  // With a duration of 0 the mask is opaque and its action has run after a single frame.
  root_->SetMask(1, 0, [&] { ++covered; });
  Step();
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(root_->MaskAlpha(), 1);
  EXPECT_TRUE(root_->MaskImg->enabled());

  int cleared = 0;
  root_->SetMask(0, 0.5f, [&] { ++cleared; });
  // An even fade from 1 stands at 1 - 0.26 / 0.5 = 0.48 here, inside the tolerance around one
  // half. The action may not have run yet.
  StepSeconds(0.26);
  EXPECT_NEAR(root_->MaskAlpha(), 0.5f, 0.05f);
  EXPECT_EQ(cleared, 0);
  // 0.52 s in total, just past the end of the fade.
  StepSeconds(0.26);
  EXPECT_EQ(root_->MaskAlpha(), 0);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(root_->MaskImg->enabled());  // a clear mask is not drawn
}

// The second fade starts 0.2 s into a fade of 0.5 s. The following second is long enough for both
// to finish, so a count of 0 for the first means that its action was dropped, not merely delayed.
TEST_F(UIRootTest, ANewFadeStopsTheRunningOneAndItsAction) {
  int first = 0, second = 0;
  root_->SetMask(1, 0.5f, [&] { ++first; });
  StepSeconds(0.2);
  root_->SetMask(0, 0.2f, [&] { ++second; });
  StepSeconds(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(root_->MaskAlpha(), 0);
}

TEST_F(UIRootTest, TheMaskHidesASceneChangeAndClearsOnTheNewScene) {
  std::filesystem::create_directories(content_.path() / "Scenes");
  testing_support::WriteFile(content_.path() / "Scenes" / "Next.json", R"({ "objects": [ { "name": "Thing" } ] })");
  // A mask never has an alpha of -1, so if the listener were not called the check below would
  // fail.
  float alphaAtLoad = -1;
  engine_->scenes().AddLoadedListener([&](const std::string&) { alphaAtLoad = root_->MaskAlpha(); });
  // The change starts only once the mask covers the screen, and the fade back is requested in the
  // same action. The alpha of 1 seen by the listener shows that the new scene is in place before
  // the mask begins to clear.
  root_->SetMask(1, 0, [&] {
    engine_->scenes().LoadScene("Next");
    root_->SetMask(0, 0.5f, nullptr);
  });
  Step();
  EXPECT_EQ(engine_->scenes().activeSceneName(), "Next");
  EXPECT_EQ(alphaAtLoad, 1);
  StepSeconds(0.54);
  EXPECT_EQ(root_->MaskAlpha(), 0);
}

// --- screen and positions ------------------------------------------------------------------------

struct ScreenCase {
  engine::Vec2 screen;
  float scale;
  // "1080x2340", the case's name in test listings.
  std::string Name() const { return std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)); }
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.Name() << " -> scale " << c.scale; }
};

class UIScaleTest : public PanelFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UIScaleTest, TheUIAlwaysMatchesTheScreensHeight) {
  engine::UISystem::Get().SetScreenSize(GetParam().screen);
  root_->AdjustUIScale();
  EXPECT_FLOAT_EQ(root_->scaleFactor(), GetParam().scale);
  // AdjustUIScale changes the root's own factor at once, but the canvas's factor is read after a
  // layout pass.
  engine::UISystem::Get().UpdateLayout();
  EXPECT_FLOAT_EQ(root_->gameObject().GetComponent<engine::Canvas>()->scaleFactor(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(PanelStack, UIScaleTest,
                         ::testing::Values(ScreenCase{{1080, 2340}, 1}, ScreenCase{{1080, 1920}, 1920.0f / 2340},
                                           ScreenCase{{720, 1920}, 1920.0f / 2340}, ScreenCase{{1440, 2340}, 1},
                                           ScreenCase{{540, 1170}, 0.5f}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.Name(); });

TEST_F(UIRootTest, PointsConvertBetweenTheWorldTheScreenAndTheUIPlane) {
  // Screen points are pixels from the top-left; the UI plane is pixels from the bottom-left.
  const engine::Vec3 ui = root_->ScreenToUI({100, 200});
  EXPECT_FLOAT_EQ(ui.x, 100);
  EXPECT_FLOAT_EQ(ui.y, 2140);
  EXPECT_FLOAT_EQ(ui.z, 0);
  // ScreenToUIPos measures from the middle of the screen with y pointing up, so the top-left
  // corner becomes (-540, 1170).
  const engine::Vec2 centre = root_->ScreenToUIPos({540, 1170});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  const engine::Vec2 corner = root_->ScreenToUIPos({0, 0});
  EXPECT_NEAR(corner.x, -540, 1e-3);
  EXPECT_NEAR(corner.y, 1170, 1e-3);

  // The game camera: 10 world units high on 2340 pixels, so 234 pixels per unit.
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->AddComponent<engine::Camera>(engine::CameraDef{.orthographicSize = 5});
  // The world's origin falls on the screen's centre, so (1, 2) lands at 540 + 234 = 774 and 1170 +
  // 468 = 1638.
  const engine::Vec3 over = root_->GetUIPos({1, 2, 0});
  EXPECT_NEAR(over.x, 540 + 234, 1e-2);
  EXPECT_NEAR(over.y, 1170 + 2 * 234, 1e-2);
  EXPECT_NEAR(over.z, 0, 1e-4);
}

}  // namespace
}  // namespace game::panel_testing
