#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/config/GameConfigurations.h"
#include "game/level/MainGameControl.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/screens/level/DeathPanel.h"
#include "game/screens/level/GamePanel.h"
#include "game/screens/level/InLevelScreens.h"
#include "game/screens/level/InfoPanel.h"
#include "game/screens/level/SkipPanel.h"
#include "tests/game/screens/HomeScreensTest.h"
#include "tests/support/OffscreenUI.h"

namespace game::home_testing {
namespace {

// The booted game with the in-level screens connected: the home screen is open, and a level
// scene loaded from it opens its bar and card through the level hooks.
class InLevelFixture : public HomeFixture {
 protected:
  InLevelFixture() {
    RegisterInLevelScreens(engine_->registry());
  }

  // Loads the level scene for `mode` as the home screen's entries do (its middle group hidden)
  // and runs its first frame.
  void PlayLevel(LevelType mode) {
    // By id, not address: the new level's controller may take the old one's memory.
    const engine::ObjectId before = MainGameControl::Inst ? MainGameControl::Inst->Id() : engine::ObjectId{};
    home()->MiddleTra->gameObject().SetActive(false);
    SceneControl::LoadSceneFast(SceneType::MainScene, mode, nullptr);
    ASSERT_TRUE(RunUntil([&] { return MainGameControl::Inst && MainGameControl::Inst->Id() != before; }, 1));
    Step();
  }
  // Plays main level `level`, the newest one reached, and starts it from its card.
  void PlayNewestMainLevel(int level) {
    worldInfo().CurrentLevel = level;
    worldInfo().MaxLevel = level;
    PlayLevel(LevelType::Main);
    InfoPanel* card = Open<InfoPanel>();
    ASSERT_NE(card, nullptr);
    RunFor(InfoPanel::kCloseHiddenSeconds + 0.1);
    Press(*card, "Root/Close");
    ASSERT_TRUE(control().IsStartGame);
  }
  // The level controller loses its `pieces`-th piece of the level.
  void LosePiece(int pieces) {
    control().UseBaconNum = pieces;
    control().LoseMeat();
    Step();
  }

  // Dereferences Inst unchecked: call it only after PlayLevel has succeeded. It looks Inst up
  // afresh each time, so after a skip it gives the new level's controller.
  MainGameControl& control() const { return *MainGameControl::Inst; }

  // A pointer pressed (or lifted) at the centre of the element at `path` of `panel`.
  static void PointerAt(engine::InputEventType type, const BasePanel& panel, const std::string& path) {
    // Goes in by screen position, so whatever lies on top at that point receives it, unlike Press,
    // which calls the button directly. The event is only queued here; the caller has to Step for
    // the game to see it. The path must exist, since the result of Find is used unchecked.
    engine::InputEvent e;
    e.type = type;
    e.pointerId = 0;
    e.position = engine::UISystem::Get().ScreenRect(panel.gameObject().Find(path)->transform()).Center();
    engine::Input::Current().Inject(e);
  }
  // Press and release fall in two separate frames, so a click takes 0.04 s of game time.
  void Click(const BasePanel& panel, const std::string& path) {
    PointerAt(engine::InputEventType::PointerDown, panel, path);
    Step();
    PointerAt(engine::InputEventType::PointerUp, panel, path);
    Step();
  }

  // Waits until the ADButton at `path` can be pressed (an advertisement is ready).
  bool AdReady(const BasePanel& panel, const std::string& path) {
    // Gives up after 2 s, or 100 frames. A missing button yields false at once, with the failure
    // already recorded by ButtonAt.
    engine::Button* button = ButtonAt(panel, path);
    return button && RunUntil([button] { return button->IsInteractable(); }, 2);
  }
};

using InLevelScreensTest = InLevelFixture;

TEST_F(InLevelScreensTest, EachModeOpensTheBarWithItsLevelNameAndMainAndKingLevelsTheirCard) {
  ASSERT_TRUE(booted_);
  const GameConfigurations& tables = DataContral::ExcleData();
  ASSERT_GE(tables.m_LevelData.size(), 3u);
  ASSERT_GE(tables.m_KingLevelData.size(), 2u);
  const KingLevelData& king = tables.m_KingLevelData[1];
  worldInfo().CurrentLevel = 3;
  worldInfo().MaxLevel = 5;
  world().SetKingLevel(king);

  struct Case {
    LevelType mode;
    std::string bar;
    bool card;
    std::string title, info;
  };
  const std::vector<Case> cases{
      {LevelType::Main, "第3关", true, "第3关", *tables.m_LevelData[2].Info},
      {LevelType::Day, "每日挑战", false, "", ""},
      {LevelType::King, "王者挑战 · " + *king.Name, true, "王者挑战 · " + *king.Name, *king.Info},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    PlayLevel(c.mode);
    GamePanel* bar = Open<GamePanel>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(TextAt(*bar, "Root/LevelInfo"), c.bar);
    EXPECT_FALSE(ActiveAt(*bar, "Root/Skip")) << "offered only once the player is stuck";
    auto* currency = home()->CurrencyTra->gameObject().GetComponent<engine::Canvas>();
    EXPECT_EQ(currency->sortingOrder(), CurrencyBar::kTopOrder) << "the bacon count stays on top";

    InfoPanel* card = Open<InfoPanel>();
    EXPECT_EQ(card != nullptr, c.card);
    EXPECT_EQ(control().IsStartGame, !c.card) << "the daily challenge starts at once";
    if (card) {
      EXPECT_EQ(TextAt(*card, "Root/Title"), c.title);
      EXPECT_EQ(TextAt(*card, "Root/Show/Info"), c.info);
      RunFor(1.2);
      Press(*card, "Root/Close");
    }
    // A level leaves by closing its bar (the finish screen and a skip do).
    UIRoot::Inst->Close<GamePanel>(true);
    Step();
  }
}

TEST_F(InLevelScreensTest, TheCardCannotBeDismissedInItsFirstSecondAndClosingItStartsTheLevel) {
  ASSERT_TRUE(booted_);
  PlayLevel(LevelType::Main);
  // A Ref turns false once the panel is gone, which lets the test ask whether the card still
  // exists; a raw pointer would dangle after the close.
  const engine::Ref<InfoPanel> card = Open<InfoPanel>();
  ASSERT_TRUE(card);
  EXPECT_FALSE(ActiveAt(*card, "Root/Close"));

  // A tap where the start button will be lands on the card's backdrop and does nothing.
  RunFor(0.5);
  // A real pointer click is needed here: Press would go to the hidden button itself and would not
  // show what the tap lands on.
  Click(*card, "Root/Close");
  // Brings the card to about 0.5 + 0.04 + 0.3 = 0.84 s, still inside its first second. The next
  // wait takes it to about 1.14 s.
  RunFor(0.3);
  ASSERT_TRUE(card) << "the card is still up";
  EXPECT_FALSE(ActiveAt(*card, "Root/Close"));
  EXPECT_FALSE(control().IsStartGame);

  RunFor(0.3);  // a little over one second since the card opened
  EXPECT_TRUE(ActiveAt(*card, "Root/Close"));
  Click(*card, "Root/Close");
  EXPECT_FALSE(card);
  EXPECT_TRUE(control().IsStartGame);
  EXPECT_NE(Open<GamePanel>(), nullptr) << "the bar stays for the whole level";
}

TEST_F(InLevelScreensTest, TheBarLetsPressesThroughToTheLevelExceptOnItsSkipButton) {
  ASSERT_TRUE(booted_);
  // The final press and release on the skip button make a click that may start an advertisement.
  // Closed early, it pays for nothing, so no new level replaces the one under test.
  SetAds("delay=0.2,video=1,auto=close,seed=3");
  PlayNewestMainLevel(2);
  GamePanel* bar = Open<GamePanel>();
  // The skip button has to be showing first; while it is inactive, a press at its place would not
  // test it.
  LosePiece(BaseGameControl::kSkipButtonPieces);
  ASSERT_TRUE(ActiveAt(*bar, "Root/Skip"));

  for (const char* path : {"Root/LevelInfo", "Root/Banner"}) {
    SCOPED_TRACE(path);
    PointerAt(engine::InputEventType::PointerDown, *bar, path);
    Step();
    EXPECT_TRUE(control().IsHoldOn) << "the press lifts the pan";
    // Lifting the pointer before the next path makes each pass start from a pan that is not held.
    PointerAt(engine::InputEventType::PointerUp, *bar, path);
    Step();
    EXPECT_FALSE(control().IsHoldOn);
  }
  PointerAt(engine::InputEventType::PointerDown, *bar, "Root/Skip");
  Step();
  EXPECT_FALSE(control().IsHoldOn) << "a press on the skip button is the button's";
  PointerAt(engine::InputEventType::PointerUp, *bar, "Root/Skip");
  Step();
}

TEST_F(InLevelScreensTest, SkipHelpersAppearOnTheNewestMainLevelThroughTheLevelsHooks) {
  ASSERT_TRUE(booted_);
  PlayNewestMainLevel(2);
  GamePanel* bar = Open<GamePanel>();
  // One piece short of the threshold, then exactly on it, pins down the boundary.
  LosePiece(BaseGameControl::kSkipButtonPieces - 1);
  EXPECT_FALSE(ActiveAt(*bar, "Root/Skip"));
  LosePiece(BaseGameControl::kSkipButtonPieces);
  EXPECT_TRUE(ActiveAt(*bar, "Root/Skip"));
  // The button's threshold alone must not bring up the offer, which has its own count,
  // kSkipPanelPieces.
  EXPECT_EQ(Open<SkipPanel>(), nullptr);
  LosePiece(BaseGameControl::kSkipPanelPieces);
  EXPECT_NE(Open<SkipPanel>(), nullptr);
}

TEST_F(InLevelScreensTest, BackOnTheSkipOfferOnlyClosesItAndPlayGoesOn) {
  ASSERT_TRUE(booted_);
  PlayNewestMainLevel(2);
  const engine::Ref<GamePanel> bar = Open<GamePanel>();
  // Kept to compare by address: the same controller afterwards means that no level scene was
  // loaded.
  const MainGameControl* level = &control();
  LosePiece(BaseGameControl::kSkipPanelPieces);
  ASSERT_NE(Open<SkipPanel>(), nullptr);
  Press(*Open<SkipPanel>(), "Root/Back");
  // Leaves 50 frames for the offer to go away and for an unwanted level load to show itself.
  RunFor(1);
  EXPECT_EQ(Open<SkipPanel>(), nullptr);
  EXPECT_TRUE(bar);
  EXPECT_EQ(MainGameControl::Inst, level);
  EXPECT_TRUE(control().IsStartGame);
  EXPECT_EQ(worldInfo().CurrentLevel, 2);
  EXPECT_EQ(worldInfo().MaxLevel, 2);
}

// A skip asked for from the bar's button or from the offer, and how the advertisement goes.
struct SkipCase {
  const char* name;
  bool fromOffer;   // the skip offer's button, else the bar's
  const char* ads;  // the ad service's behaviour
  bool paid;
  friend void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
};

class SkipTest : public InLevelFixture, public ::testing::WithParamInterface<SkipCase> {};

// Both skip buttons take the same path: wait for an advertisement, press, check the analytics
// line, then check either that everything stayed as it was or that level 3 was saved and loaded.
TEST_P(SkipTest, APaidSkipMovesOnToTheNextLevelAndAnythingElseChangesNothing) {
  const SkipCase& c = GetParam();
  ASSERT_TRUE(booted_);
  SetAds(c.ads);
  PlayNewestMainLevel(2);
  // Held as Refs because a paid skip closes the bar while the home screen must survive it.
  const engine::Ref<GamePanel> bar = Open<GamePanel>();
  const engine::Ref<MainPanel> homeScreen = home();
  const MainGameControl* level = &control();
  LosePiece(c.fromOffer ? BaseGameControl::kSkipPanelPieces : BaseGameControl::kSkipButtonPieces);
  // The cast gives both branches one type; SkipPanel* and GamePanel* have no common type of their
  // own.
  BasePanel* panel = c.fromOffer ? static_cast<BasePanel*>(Open<SkipPanel>()) : bar.Get();
  ASSERT_NE(panel, nullptr);
  const std::string button = c.fromOffer ? "Root/ADButton" : "Root/Skip";
  ASSERT_TRUE(AdReady(*panel, button));
  // Drops the lines logged during boot and level loading, so that front() is the first line caused
  // by this press. The fixture writes a line as the event name followed by key=value pairs, as in
  // "adclick placement=skiptip".
  analytics.clear();
  Press(*panel, button);
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.front(), std::string("adclick placement=") + (c.fromOffer ? "skiptip" : "skip"));

  if (!c.paid) {
    // Well beyond the one-second video, so a late advance would have happened by now.
    RunFor(3);
    EXPECT_EQ(MainGameControl::Inst, level) << "no new level was loaded";
    EXPECT_EQ(SceneName(), "MainScene");
    EXPECT_TRUE(bar);
    EXPECT_EQ(Open<SkipPanel>() != nullptr, c.fromOffer) << "the offer stays open";
    EXPECT_EQ(worldInfo().CurrentLevel, 2);
    EXPECT_EQ(worldInfo().MaxLevel, 2);
    EXPECT_EQ(DataContral::Store().Load<PlayerInfo>().WorldInfos.at(0).MaxLevel, 2) << "no advance was saved";
    return;
  }
  // Four seconds cover the one-second video and the scene load after it.
  ASSERT_TRUE(RunUntil([&] { return MainGameControl::Inst && MainGameControl::Inst != level; }, 4))
      << "the next level loads";
  EXPECT_EQ(worldInfo().CurrentLevel, 3);
  EXPECT_EQ(worldInfo().MaxLevel, 3);
  // Read back from the store, since the numbers in memory could be right without having been
  // saved.
  const WorldInfo saved = DataContral::Store().Load<PlayerInfo>().WorldInfos.at(0);
  EXPECT_EQ(saved.CurrentLevel, 3) << "the skip was saved";
  EXPECT_EQ(saved.MaxLevel, 3);
  EXPECT_FALSE(bar) << "the old bar was closed";
  EXPECT_EQ(Open<SkipPanel>(), nullptr);
  EXPECT_EQ(home(), homeScreen.Get()) << "the home screen stays open";
  // The new controller exists, but its bar opens in the level's first frame, which has yet to run;
  // PlayLevel steps once for the same reason.
  Step();
  ASSERT_NE(Open<GamePanel>(), nullptr);
  EXPECT_EQ(TextAt(*Open<GamePanel>(), "Root/LevelInfo"), "第3关");
}

// Two buttons by three outcomes: watched, closed early and unable to play. Only the watched ones
// count as paid.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SkipTest,
    ::testing::Values(SkipCase{"BarWatched", false, "delay=0.2,video=1,auto=watch,seed=3", true},
                      SkipCase{"BarClosedEarly", false, "delay=0.2,video=1,auto=close,seed=3", false},
                      SkipCase{"BarCannotPlay", false, "delay=0.2,auto=fail,seed=3", false},
                      SkipCase{"OfferWatched", true, "delay=0.2,video=1,auto=watch,seed=3", true},
                      SkipCase{"OfferClosedEarly", true, "delay=0.2,video=1,auto=close,seed=3", false},
                      SkipCase{"OfferCannotPlay", true, "delay=0.2,auto=fail,seed=3", false}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// Each way of closing the offer must call back with true for a watched advertisement and false
// otherwise.
TEST_F(InLevelScreensTest, TheExtraTimeOfferReportsToItsCallerExactlyOnce) {
  ASSERT_TRUE(booted_);
  enum class Way { CloseButton, Backdrop, PanelStack, Advertisement };
  struct Case {
    const char* name;
    Way way;
    const char* ads;
    // The whole sequence is compared, so a missing report, {}, fails just as a repeated one,
    // {false, false}, does.
    std::vector<bool> reports;
  };
  const std::vector<Case> cases{
      {"close button", Way::CloseButton, "delay=0.2,video=1,auto=watch,seed=3", {false}},
      {"backdrop", Way::Backdrop, "delay=0.2,video=1,auto=watch,seed=3", {false}},
      {"closed by the panel stack", Way::PanelStack, "delay=0.2,video=1,auto=watch,seed=3", {false}},
      {"advertisement watched", Way::Advertisement, "delay=0.2,video=1,auto=watch,seed=3", {true}},
      {"advertisement closed early", Way::Advertisement, "delay=0.2,video=1,auto=close,seed=3", {false}},
      {"advertisement cannot play", Way::Advertisement, "delay=0.2,auto=fail,seed=3", {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetAds(c.ads);
    RunFor(0.5);
    DeathPanel* panel = UIRoot::Inst->Add<DeathPanel>();
    ASSERT_NE(panel, nullptr);
    // The panel is destroyed when it closes, so the wait below watches this Ref and leaves the raw
    // pointer alone.
    const engine::Ref<DeathPanel> open = panel;
    std::vector<bool> reports;
    // The callback writes to a local of this loop pass, so the panel has to be done with it before
    // the pass ends.
    panel->Init([&reports](bool paid) { reports.push_back(paid); });
    switch (c.way) {
      case Way::CloseButton: Press(*panel, "Root/Close"); break;
      case Way::Backdrop: Press(*panel, "BackGround"); break;
      case Way::PanelStack: UIRoot::Inst->Close<DeathPanel>(true); break;
      case Way::Advertisement:
        ASSERT_TRUE(AdReady(*panel, "Root/AddTime"));
        Press(*panel, "Root/AddTime");
        break;
    }
    ASSERT_TRUE(RunUntil([&] { return !open; }, 4)) << "the offer closes";
    // The closed offer gets one more second so that a second, late report would still be caught.
    RunFor(1);
    EXPECT_EQ(reports, c.reports);
  }
}

// The four screens drawn by the software renderer at half the reference size, saved to /tmp for
// a look, and checked for their main marks.
class InLevelScreensRenderTest : public InLevelFixture {
 protected:
  InLevelScreensRenderTest() { testing_support::OffscreenUI::Attach(); }
  ~InLevelScreensRenderTest() override { testing_support::OffscreenUI::Detach(); }
  // The renderer opens once for the whole suite, while the constructor and destructor attach and
  // detach it around each test's own engine.
  static void SetUpTestSuite() { testing_support::OffscreenUI::Open(); }
  static void TearDownTestSuite() { testing_support::OffscreenUI::Close(); }

  // Over a plain warm colour standing in for the kitchen of the level.
  static engine::Image Render(const std::string& file) {
    return testing_support::OffscreenUI::Render(engine::Color::FromHex(0xf3d9b1), file);
  }
  // Joins the resource errors recorded so far, one to a line. Comparing with an empty string makes
  // a failure print them all.
  std::string ContentErrors() const {
    std::string all;
    for (const auto& e : engine_->resources().errors().list()) all += e.ToString() + "\n";
    return all;
  }
  // The result is used directly as pixel coordinates in the rendered image, so the UI's screen
  // size has to match the image's size.
  static engine::Rect Box(const BasePanel& panel, const char* path) {
    return engine::UISystem::Get().ScreenRect(panel.gameObject().Find(path)->transform());
  }
  // Counts the pixels of the box within tolerance of the colour. Edges are cut down to whole
  // pixels and the far edge is left out: x = 10.6 with width 5 covers columns 10 to 14. Parts of
  // the box outside the image are skipped, and an empty box gives 0.
  static int CountIn(const engine::Image& image, engine::Rect box, engine::Rgba8 colour, int tolerance) {
    int n = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x)
        if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) n += image.At(x, y).Distance(colour) <= tolerance;
    return n;
  }
};

TEST_F(InLevelScreensRenderTest, TheInLevelScreensDrawTheirArtAndTexts) {
  ASSERT_TRUE(booted_);
  const engine::Rgba8 white{0xff, 0xff, 0xff, 255}, violet{0xa7, 0x7b, 0xe8, 255}, cocoa{0x5c, 0x3a, 0x2e, 255};
  worldInfo().CurrentLevel = 2;
  worldInfo().MaxLevel = 2;
  PlayLevel(LevelType::Main);

  InfoPanel* card = Open<InfoPanel>();
  ASSERT_NE(card, nullptr);
  RunFor(1.5);  // the start button is up and has popped
  engine::Image image = Render("/tmp/InfoPanel.png");
  EXPECT_EQ(ContentErrors(), "");
  EXPECT_GT(CountIn(image, Box(*card, "Root/Title"), white, 30), 100) << "第2关 in white";
  EXPECT_GT(CountIn(image, Box(*card, "Root/Show/Info"), {0x7a, 0x56, 0x46, 255}, 40), 150) << "the hint";
  EXPECT_GT(CountIn(image, Box(*card, "Root/Close"), {0x74, 0xd0, 0x5b, 255}, 30), 2000) << "the green start button";
  EXPECT_GT(CountIn(image, Box(*card, "Root/Close/Text"), white, 30), 100) << "开始";

  Press(*card, "Root/Close");
  GamePanel* bar = Open<GamePanel>();
  LosePiece(BaseGameControl::kSkipButtonPieces);
  Step(20);
  image = Render("/tmp/GamePanel.png");
  EXPECT_GT(CountIn(image, Box(*bar, "Root/Banner"), {0xf2, 0x56, 0x4e, 255}, 30), 1500) << "the red ribbon";
  EXPECT_GT(CountIn(image, Box(*bar, "Root/LevelInfo"), white, 30), 100) << "第2关 in white";
  EXPECT_GT(CountIn(image, Box(*bar, "Root/Skip"), violet, 24), 1000) << "the violet skip button";
  EXPECT_GT(CountIn(image, Box(*home(), "Currency/Currency1/Num"), cocoa, 40), 100) << "the bacon count above the bar";

  LosePiece(BaseGameControl::kSkipPanelPieces);
  SkipPanel* offer = Open<SkipPanel>();
  ASSERT_NE(offer, nullptr);
  Step(40);  // the backdrop's fade and the frame's pop are over
  image = Render("/tmp/SkipPanel.png");
  EXPECT_GT(CountIn(image, Box(*offer, "Root/Name"), white, 30), 150) << "跳过本关";
  EXPECT_GT(CountIn(image, Box(*offer, "Root/ADButton"), violet, 24), 10000) << "the advertisement button";
  EXPECT_GT(CountIn(image, Box(*offer, "Root/Back"), {0x5c, 0xb8, 0xf2, 255}, 30), 2000) << "the blue back button";
  Press(*offer, "Root/Back");

  DeathPanel* extra = UIRoot::Inst->Add<DeathPanel>();
  ASSERT_NE(extra, nullptr);
  Step(40);
  image = Render("/tmp/DeathPanel.png");
  EXPECT_EQ(ContentErrors(), "");
  EXPECT_GT(CountIn(image, Box(*extra, "Root/Time"), cocoa, 40), 150) << "+30秒";
  EXPECT_GT(CountIn(image, Box(*extra, "Root/AddTime"), violet, 24), 10000) << "the advertisement button";
  EXPECT_GT(CountIn(image, Box(*extra, "Root/Close"), {0xf2, 0x56, 0x4e, 255}, 30), 300) << "the red close button";
}

}  // namespace
}  // namespace game::home_testing
