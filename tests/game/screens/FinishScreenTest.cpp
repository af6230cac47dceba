#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/config/GameConfigurations.h"
#include "game/level/CameraControl.h"
#include "game/level/MainGameControl.h"
#include "game/model/PlayerModel.h"
#include "game/model/SkinModel.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/screens/features/FreeSkinPanel.h"
#include "game/screens/finish/FinishPanel.h"
#include "game/ui/tips/TipPanel.h"
#include "game/screens/finish/FinishScreens.h"
#include "game/screens/finish/RibbonConfetti.h"
#include "game/screens/finish/Screenshot.h"
#include "game/screens/level/GamePanel.h"
#include "game/screens/level/InfoPanel.h"
#include "tests/game/screens/HomeScreensTest.h"
#include "tests/support/OffscreenUI.h"

namespace game::home_testing {
namespace {

// The booted game with the finish screen connected: the home screen is open, a level scene is
// loaded from it and started as the player starts it, and the level's win opens the finish
// screen through its hook.
class FinishFixture : public HomeFixture {
 protected:
  FinishFixture() {
    RegisterFinishScreens(engine_->registry());
  }
  ~FinishFixture() override { Screenshot::Release(); }

  // Loads the level scene for `mode` as the home screen's entries do and runs its first frame.
  void PlayLevel(LevelType mode) {
    // When a level was played earlier in the same test, its control can still be in Inst. The wait
    // below therefore asks for a different pointer that is also not null; a plain null check could
    // be satisfied by the old level.
    const MainGameControl* before = MainGameControl::Inst;
    // The home screen must be open, since home() is used without a check.
    home()->MiddleTra->gameObject().SetActive(false);
    SceneControl::LoadSceneFast(SceneType::MainScene, mode, nullptr);
    ASSERT_TRUE(RunUntil([&] { return MainGameControl::Inst && MainGameControl::Inst != before; }, 1));
    Step();
    // A failed ASSERT returns from this helper only, which is why the helper has to return void.
    ASSERT_NE(Open<GamePanel>(), nullptr);
    // Main and king levels start when their card is closed.
    if (InfoPanel* card = Open<InfoPanel>()) {
      // Close is pressed a tenth of a second after kCloseHiddenSeconds has passed, not in the
      // card's first frames.
      RunFor(InfoPanel::kCloseHiddenSeconds + 0.1);
      Press(*card, "Root/Close");
    }
    // When no card was open, nothing was pressed, so such a level must have started by itself
    // within its first frame.
    ASSERT_TRUE(MainGameControl::Inst->IsStartGame);
  }
  // The level is won after `seconds` of play and `pieces` pieces: the meat calls Finish.
  FinishPanel* Win(int seconds, int pieces) {
    // The counters are written straight into the control, so a test fixes the numbers on the card
    // without having to play for them. They must be set before Finish, which opens the panel that
    // shows them. The result is null if no panel opened, so callers assert on it.
    MainGameControl::Inst->GameTime = seconds;
    MainGameControl::Inst->UseBaconNum = pieces;
    MainGameControl::Inst->Finish();
    return Open<FinishPanel>();
  }
  // Goes through the panel's own close handler, then steps one frame to let the closing take
  // effect. With no panel open it only steps.
  void CloseFinish() {
    if (FinishPanel* panel = Open<FinishPanel>()) panel->CloseBtnCB();
    Step();
  }

  // Loads the record from the store and not from memory, so a test can tell a change that was
  // saved from one that was merely made.
  PlayerInfo Stored() { return DataContral::Store().Load<PlayerInfo>(); }
};

using FinishScreenTest = FinishFixture;

TEST_F(FinishScreenTest, WinningMainLevel12ShowsItsNumberAndTimesAdvancesAndSavesBehindTheFlash) {
  ASSERT_TRUE(booted_);
  worldInfo().CurrentLevel = 12;
  worldInfo().MaxLevel = 12;
  PlayLevel(LevelType::Main);
  const int baconBefore = bacon();
  analytics.clear();
  FinishPanel* panel = Win(75, 4);
  ASSERT_NE(panel, nullptr);

  EXPECT_EQ(TextAt(*panel, "Root/Show/LevelInfo"), "第12关");
  EXPECT_FALSE(panel->ClearedAllLevels());
  EXPECT_EQ(TextAt(*panel, "Root/Show/Info/GameTime"), "用时：<color=#00ec43>01:15");
  EXPECT_EQ(TextAt(*panel, "Root/Show/Info/BaconNum"), "培根使用量：<color=#00ec43>4");
  EXPECT_TRUE(ActiveAt(*panel, "Root/Next"));
  EXPECT_FALSE(ActiveAt(*panel, "Root/Back"));
  EXPECT_EQ(worldInfo().CurrentLevel, 13);
  EXPECT_EQ(worldInfo().MaxLevel, 13);
  EXPECT_EQ(world().FinishNum, 1);
  EXPECT_EQ(Stored().WorldInfos.at(0).CurrentLevel, 13) << "the win is saved at once";
  EXPECT_NE(std::find(analytics.begin(), analytics.end(), "levelend number=12"), analytics.end());
  EXPECT_EQ(panel->ShowImg->color(), DataContral::Player->CurrentColor()) << "the card wears the background colour";

  // Headless: no snapshot, the tinted card shows alone; the flash still runs, then the numbers.
  EXPECT_FALSE(Screenshot::t2d->IsValid());
  EXPECT_FALSE(ActiveAt(*panel, "Root/Show/ShowImage"));
  EXPECT_TRUE(ActiveAt(*panel, "Screenshot"));
  EXPECT_FALSE(ActiveAt(*panel, "Root/Show/Info"));
  RunFor(0.2);
  const float alpha = panel->ScreenshotImg->color().a;
  EXPECT_GT(alpha, 0.1f);
  EXPECT_LT(alpha, 0.6f);
  EXPECT_FALSE(ActiveAt(*panel, "Root/Show/Info"));
  RunFor(0.14);
  EXPECT_FALSE(ActiveAt(*panel, "Screenshot"));
  EXPECT_TRUE(ActiveAt(*panel, "Root/Show/Info"));

  // The fireworks half a second after the screen opened.
  ASSERT_NE(panel->effect(), nullptr);
  EXPECT_FALSE(panel->effect()->isPlaying());
  RunFor(0.2);
  EXPECT_TRUE(panel->effect()->isPlaying());
  EXPECT_EQ(panel->effect()->pieces().size(), static_cast<size_t>(panel->effect()->pieceCount));
  EXPECT_EQ(panel->effect()->ribbons().size(), static_cast<size_t>(panel->effect()->ribbonCount));

  // The screen stays until the player leaves it.
  RunFor(0.5);
  EXPECT_EQ(Open<FinishPanel>(), panel);
  EXPECT_EQ(UIRoot::Inst->TopPanel(), panel);
  EXPECT_EQ(SceneName(), "MainScene");
  EXPECT_EQ(worldInfo().CurrentLevel, 13);
  EXPECT_EQ(bacon(), baconBefore);
  EXPECT_NE(Open<GamePanel>(), nullptr);

  RunFor(panel->effect()->MaxDuration());
  EXPECT_FALSE(panel->effect()->isPlaying()) << "the confetti has all come down";
}

TEST_F(FinishScreenTest, EveryThirdWinOffersAFreeSkinOneSecondLater) {
  ASSERT_TRUE(booted_);
  PlayLevel(LevelType::Main);
  struct Case {
    int finishedBefore;
    bool offered;
  };
  // The offer depends on the count after the win: 2 before makes 3 and 5 makes 6, which are
  // offered, while 0, 1 and 6 make 1, 2 and 7, which are not.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE("wins before: " + std::to_string(c.finishedBefore));
    world().FinishNum = c.finishedBefore;
    // The panel is added directly, without a new win for each case. Opening it is what raises
    // FinishNum, as the next check shows.
    ASSERT_NE(UIRoot::Inst->Add<FinishPanel>(), nullptr);
    EXPECT_EQ(world().FinishNum, c.finishedBefore + 1);
    // The two waits bracket the one second: nothing may be open at 0.9 s, and the offer must be
    // there by 1.1 s.
    RunFor(0.9);
    EXPECT_EQ(Open<FreeSkinPanel>(), nullptr);
    RunFor(0.2);
    EXPECT_EQ(Open<FreeSkinPanel>() != nullptr, c.offered);
    if (FreeSkinPanel* offer = Open<FreeSkinPanel>()) {
      EXPECT_NE(offer->SkinItem, nullptr);
      // The offer is closed before the finish screen, so that the next case starts with neither
      // open and its first check for null holds.
      offer->CloseBtnCB();
    }
    CloseFinish();
  }
}

TEST_F(FinishScreenTest, TheLastMainLevelWrapsToTheFirstWhileShowingItsOwnNumber) {
  ASSERT_TRUE(booted_);
  const int last = static_cast<int>(DataContral::ExcleData().m_LevelData.size());
  ASSERT_GT(last, 1);
  worldInfo().CurrentLevel = last;
  worldInfo().MaxLevel = last;
  PlayLevel(LevelType::Main);
  FinishPanel* panel = Win(30, 2);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(*panel, "Root/Show/LevelInfo"), "第" + std::to_string(last) + "关");
  EXPECT_TRUE(panel->ClearedAllLevels());
  // After the flash, a toast says that every level is cleared.
  RunFor(0.5);
  TipPanel* tip = Open<TipPanel>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(TextAt(*tip, "Image/Show/Tip/Info"), FinishPanel::kAllClearedText);
  EXPECT_EQ(worldInfo().CurrentLevel, 1);
  EXPECT_EQ(worldInfo().MaxLevel, last);
}

TEST_F(FinishScreenTest, ChallengesShowOnlyTheWayHomeAndTheDailyOneIsMarkedWonAtOnce) {
  ASSERT_TRUE(booted_);
  ASSERT_FALSE(DataContral::ExcleData().m_KingLevelData.empty());
  // front() needs the list to be non-empty, which the assertion above ensures.
  world().SetKingLevel(DataContral::ExcleData().m_KingLevelData.front());
  // Two different values, so that a change to either, or a copy of one into the other, would show
  // up below.
  worldInfo().CurrentLevel = 5;
  worldInfo().MaxLevel = 7;
  for (const LevelType mode : {LevelType::Day, LevelType::King}) {
    SCOPED_TRACE(mode == LevelType::Day ? "daily challenge" : "king challenge");
    // Reset in each round; otherwise the 1 left by the daily win would make the king round's check
    // for 0 fail.
    world().SetDayLevelState(0);
    PlayLevel(mode);
    analytics.clear();
    FinishPanel* panel = Win(42, 3);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ActiveAt(*panel, "Root/Back"));
    EXPECT_FALSE(ActiveAt(*panel, "Root/Next"));
    EXPECT_EQ(TextAt(*panel, "Root/Show/LevelInfo"), "");
    EXPECT_FALSE(ActiveAt(*panel, "Root/Show/LevelInfo"));
    EXPECT_EQ(TextAt(*panel, "Root/Show/Info/BaconNum"), "培根使用量：<color=#00ec43>3");
    if (mode == LevelType::Day) {
      EXPECT_EQ(world().DayLevelState(), 1);
      EXPECT_EQ(Stored().WorldInfos.at(0).DayLevelState, 1) << "saved before the player leaves the screen";
    } else {
      EXPECT_EQ(world().DayLevelState(), 0) << "a king win leaves the daily challenge alone";
    }
    EXPECT_EQ(worldInfo().CurrentLevel, 5) << "challenges do not move the main levels";
    EXPECT_EQ(worldInfo().MaxLevel, 7);
    // Challenge wins are not counted, so they do not bring the next free skin closer either.
    EXPECT_EQ(world().FinishNum, 0);
    EXPECT_TRUE(analytics.empty()) << "no levelend for a challenge";
    CloseFinish();
  }
}

TEST_F(FinishScreenTest, TheAdvertisementPays30BaconWhenTheIconsArriveAndNothingWhenDeclined) {
  ASSERT_TRUE(booted_);
  PlayLevel(LevelType::Main);
  SetBacon(10);
  FinishPanel* panel = Win(20, 1);
  ASSERT_NE(panel, nullptr);
  engine::Button* ad = ButtonAt(*panel, "Root/ADButton");
  auto watchOne = [&](const char* ads) {
    SetAds(ads);
    RunFor(0.5);  // the next advertisement loads
    ASSERT_TRUE(RunUntil([ad] { return ad->IsInteractable(); }, 2));
    analytics.clear();
    Press(*panel, "Root/ADButton");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.front(), "adclick placement=finishbacon");
  };

  watchOne("delay=0.2,video=1,auto=close,seed=3");
  RunFor(3);
  EXPECT_EQ(bacon(), 10) << "closed early: nothing";
  EXPECT_EQ(home()->Payouts().Pending(CurrencyType::Coin), 0);

  watchOne("delay=0.2,video=1,auto=watch,seed=3");
  ASSERT_TRUE(RunUntil([this] { return home()->Payouts().Pending(CurrencyType::Coin) == 30; }, 4));
  RunFor(1.0);
  EXPECT_EQ(bacon(), 10) << "the bacon waits for its icons";
  RunFor(0.2);
  EXPECT_EQ(bacon(), 40);
  EXPECT_EQ(Open<FinishPanel>(), panel) << "the screen stays for the way on";

  // With no home bar to fly into, a watched advertisement still pays, straight away.
  UIRoot::Inst->Close<MainPanel>(true);
  Step();
  watchOne("delay=0.2,video=1,auto=watch,seed=3");
  ASSERT_TRUE(RunUntil([this] { return bacon() == 70; }, 4));
  RunFor(2);
  EXPECT_EQ(bacon(), 70);
}

TEST_F(FinishScreenTest, NextGoesOnToTheNextLevelWithTheHomeScreenStillOpen) {
  ASSERT_TRUE(booted_);
  worldInfo().CurrentLevel = 12;
  worldInfo().MaxLevel = 12;
  PlayLevel(LevelType::Main);
  MainPanel* homeScreen = home();
  FinishPanel* panel = Win(10, 1);
  ASSERT_NE(panel, nullptr);
  // Kept to tell the next level's control from this one, as PlayLevel does.
  const MainGameControl* won = MainGameControl::Inst;
  Press(*panel, "Root/Next");
  EXPECT_EQ(Open<FinishPanel>(), nullptr);
  EXPECT_EQ(Open<GamePanel>(), nullptr);
  EXPECT_EQ(home(), homeScreen);
  ASSERT_TRUE(RunUntil([&] { return MainGameControl::Inst && MainGameControl::Inst != won; }, 2));
  EXPECT_EQ(SceneName(), "MainScene");
  EXPECT_EQ(world().levelType, LevelType::Main);
  // Finish has already moved the level from 12 to 13. If Next moved it as well, this would read
  // 14.
  EXPECT_EQ(worldInfo().CurrentLevel, 13) << "advanced once, by the win";
  EXPECT_EQ(home(), homeScreen);
}

TEST_F(FinishScreenTest, BackLeavesAChallengeForAFreshHomeScreen) {
  ASSERT_TRUE(booted_);
  PlayLevel(LevelType::Day);
  // A Ref is used because it reads false once the panel is gone, while a raw pointer could not be
  // tested after that.
  const engine::Ref<MainPanel> oldHome = home();
  FinishPanel* panel = Win(10, 1);
  ASSERT_NE(panel, nullptr);
  Press(*panel, "Root/Back");
  EXPECT_EQ(Open<FinishPanel>(), nullptr);
  EXPECT_EQ(Open<GamePanel>(), nullptr);
  EXPECT_FALSE(oldHome) << "the home screen closes with the level";
  ASSERT_TRUE(RunUntil([this] { return SceneName() == "ReadyScene" && home(); }, 2));
  // The mode goes back to Main with the return home, so the daily mode does not stick to whatever
  // is played next.
  EXPECT_EQ(world().levelType, LevelType::Main);
}

// Needs no fixture, as it only looks for files in the content folder. Either format will do for
// each sound.
TEST(FinishScreenContent, TheShutterAndFireworkSoundsAreBuilt) {
  for (const char* name : {FinishPanel::kCameraSound, FinishPanel::kFireworkSound}) {
    const std::filesystem::path music = std::filesystem::path(PANFLIP_CONTENT_DIR) / "Music";
    EXPECT_TRUE(std::filesystem::exists(music / (std::string(name) + ".wav")) ||
                std::filesystem::exists(music / (std::string(name) + ".ogg")))
        << name;
  }
}

// ---- Drawn ---------------------------------------------------------------------------------

// The finish screen over a real level, with a real snapshot from the show camera, drawn by the
// software renderer at half the reference size and saved to /tmp for a look.
class FinishScreenRenderTest : public FinishFixture {
 protected:
  // The renderer is read from the UI system after Attach, so that it is the offscreen one.
  FinishScreenRenderTest() {
    testing_support::OffscreenUI::Attach();
    renderer_ = engine::UISystem::Get().renderer();
  }
  // The world's renderer is taken away before Detach, so RenderSystem is not left holding it.
  ~FinishScreenRenderTest() override {
    Draws(false);
    testing_support::OffscreenUI::Detach();
  }
  // The offscreen target is opened once for the whole suite, while attaching and detaching happen
  // for each test.
  static void SetUpTestSuite() { testing_support::OffscreenUI::Open(); }
  static void TearDownTestSuite() { testing_support::OffscreenUI::Close(); }

  engine::Renderer& renderer() const { return *renderer_; }
  // The world can be drawn (cameras, snapshots) while on; frames stay undrawn otherwise, so
  // that stepping stays cheap. The UI keeps the renderer either way.
  void Draws(bool on) const {
    engine::RenderSystem::Get().SetRenderer(on ? renderer_ : nullptr);
    engine::UISystem::Get().SetRenderer(renderer_);
  }

  // Puts one error on each line, so a comparison with the empty string prints all of them when it
  // fails.
  std::string ContentErrors() const {
    std::string all;
    for (const auto& e : engine_->resources().errors().list()) all += e.ToString() + "\n";
    return all;
  }
  engine::Rect Box(const BasePanel& panel, const char* path) const {
    return engine::UISystem::Get().ScreenRect(panel.gameObject().Find(path)->transform());
  }
  // Counts the pixels whose distance from the colour is within the tolerance, which lets in the
  // blended edges of text and shapes. The box is cut to whole pixels and must lie inside the
  // image, because nothing is clipped here.
  static int CountIn(const engine::Image& image, engine::Rect box, engine::Rgba8 colour, int tolerance) {
    int n = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x) n += image.At(x, y).Distance(colour) <= tolerance;
    return n;
  }
  // Distinct colours (to 1/8 per channel) inside the box: a picture has many, a flat card few.
  static int ColoursIn(const engine::Image& image, engine::Rect box) {
    std::vector<bool> seen(512);
    int n = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x) {
        const engine::Rgba8 p = image.At(x, y);
        // Three bits per channel give 8 * 8 * 8 = 512 keys, the size of the table. The green
        // (0x00, 0xec, 0x43) becomes 0, 7 and 2, so its key is 7 * 8 + 2 = 58; white gives 511.
        const size_t key = size_t(p.r >> 5) << 6 | size_t(p.g >> 5) << 3 | size_t(p.b >> 5);
        if (!seen[key]) ++n;
        seen[key] = true;
      }
    return n;
  }

  // Borrowed from the UI system and not deleted here.
  engine::Renderer* renderer_ = nullptr;
};

TEST_F(FinishScreenRenderTest, TheWinScreenShowsTheSnapshotCardTheNumbersAndTheButtons) {
  ASSERT_TRUE(booted_);
  worldInfo().CurrentLevel = 12;
  worldInfo().MaxLevel = 12;
  DataContral::TestLv = 4;  // a map with its props in the show camera's view
  PlayLevel(LevelType::Main);
  RunFor(1.5);  // the first piece hangs from the tentacle

  Draws(true);
  FinishPanel* panel = Win(83, 6);
  Draws(false);
  ASSERT_NE(panel, nullptr);
  const engine::TextureId shot = Screenshot::t2d;
  ASSERT_TRUE(shot.IsValid());
  EXPECT_EQ(renderer().TextureSize(shot), (engine::Vec2{562, 1000}));
  EXPECT_EQ(panel->ShowImageImg->texture(), shot);
  EXPECT_TRUE(ActiveAt(*panel, "Root/Show/ShowImage"));

  RunFor(1.2);  // the flash is over, the confetti is in the air
  const engine::Image image = testing_support::OffscreenUI::Render(engine::Color::FromHex(0x000000), "/tmp/FinishPanel.png");
  EXPECT_EQ(ContentErrors(), "");
  ASSERT_FALSE(image.Empty());
  EXPECT_GT(ColoursIn(image, Box(*panel, "Root/Show/ShowImage")), 12) << "the snapshot of the kitchen";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Show/Info/GameTime"), {0x00, 0xec, 0x43, 255}, 40), 40) << "01:23 in green";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Show/LevelInfo"), {0xff, 0xff, 0xff, 255}, 30), 100) << "第12关 in white";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Next"), {0x74, 0xd0, 0x5b, 255}, 30), 2000) << "the green next button";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/ADButton"), {0xff, 0xc9, 0x3c, 255}, 30), 2000) << "the yellow +30 button";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/ShareGame"), {0xff, 0xf6, 0xe5, 255}, 20), 500) << "a cream share button";

  // One snapshot at a time: a new capture frees the old one, and the screen's going frees the
  // last.
  Draws(true);
  const ScreenshotSprite again = Screenshot::CameraCapture(CameraControl::Inst->ShowCam.Get(), {40.9f, 20.2f});
  ASSERT_FALSE(again.Empty());
  EXPECT_EQ(renderer().TextureSize(shot), engine::Vec2{}) << "the first snapshot was released";
  EXPECT_EQ(renderer().TextureSize(again.texture), (engine::Vec2{40, 20}));
  EXPECT_EQ(again.rect, (engine::Rect{0, 0, 40, 20}));
  EXPECT_EQ(again.pivot, engine::Vec2{});
  EXPECT_TRUE(Screenshot::CameraCapture(CameraControl::Inst->ShowCam.Get(), {0.5f, 100}).Empty());
  EXPECT_TRUE(Screenshot::CameraCapture(nullptr, {100, 100}).Empty());
  const engine::TextureId last = Screenshot::CameraCapture(CameraControl::Inst->ShowCam.Get(), {16, 16}).texture;
  ASSERT_TRUE(last.IsValid());
  CloseFinish();
  EXPECT_FALSE(Screenshot::t2d->IsValid());
  EXPECT_EQ(renderer().TextureSize(last), engine::Vec2{}) << "released with the screen";
}

}  // namespace
}  // namespace game::home_testing
