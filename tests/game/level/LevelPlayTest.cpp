// A whole level from the real content: the controller set up from map 1, the hand's delivery, a
// scripted toss that wins, what each piece costs, lost pieces, the skip helpers and presses that
// start on the UI.

#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/level/BaseMap.h"
#include "game/level/DayGameControl.h"
#include "game/level/KingGameControl.h"
#include "tests/game/level/LevelFixture.h"

namespace game::level_testing {
namespace {

// Seconds after the level card closes: the hand has arrived and the piece has calmed down; the
// piece has come to lie in the pan; the press that tosses it.
constexpr double kLetGoAt = 2.5;
constexpr double kTossAt = 6.0;
constexpr double kHold = 0.3;

struct TossResult {
  bool onPanBeforeToss = false;
  bool won = false;
  uint64_t finishFrame = 0;
  engine::Vec2 restingAt;
  int bacon = 0;
};

// Map 1, main level 1: let the piece go into the pan, wait for it to settle, toss it.
TossResult PlayMapOne(LevelRun& run) {
  TossResult r;
  run.LoadLevel();
  run.CloseLevelCard();
  run.RunFor(kLetGoAt);
  run.Tap(kHold);
  run.RunFor(kTossAt - run.Now());
  r.onPanBeforeToss = run.control().IsMeatOnPot();
  Meat* piece = run.meat();
  run.Tap(kHold);
  r.won = run.RunUntil([&] { return run.Opened("FinishPanel") > 0; }, 15);
  r.finishFrame = run.engine().time().frameCount;
  if (piece) r.restingAt = piece->CenterBone()->position();
  r.bacon = run.bacon();
  return r;
}

class LevelPlay : public LevelFixture {};

TEST_F(LevelPlay, SetUpFromMapOneFramesTheCamerasAndWaitsForTheLevelCard) {
  run().LoadLevel();
  MainGameControl& control = run().control();
  EXPECT_NE(dynamic_cast<MainGameControl*>(BaseGameControl::Inst.get()), nullptr);
  ASSERT_TRUE(control.Map);
  EXPECT_EQ(control.Map->gameObject().name(), "Map_1");
  EXPECT_EQ((std::vector<std::string>{"GamePanel", "InfoPanel"}), run().opened);
  EXPECT_FALSE(control.IsStartGame);
  // The first piece hangs from the hand at its rest position.
  ASSERT_NE(run().meat(), nullptr);
  EXPECT_FALSE(run().meat()->IsChecking());
  EXPECT_FALSE(run().hand().Sending);

  CameraControl& cams = *CameraControl::Inst;
  EXPECT_EQ(cams.Cam->transform().position(), control.Map->CamPos);
  EXPECT_FLOAT_EQ(cams.Cam->orthographicSize(), control.Map->CamSize);
  // The show camera sits 10 units in front of the map's root (moved by the map's offset: map 1
  // asks for one), at 0.6 of the size, inactive.
  ASSERT_TRUE(control.Map->IsChangeScreenshotPos);
  EXPECT_EQ(cams.ShowCam->transform().position(),
            (control.Map->Pos() + engine::Vec3{0, 0, -10} + control.Map->ScreenshotPosOffset));
  EXPECT_FLOAT_EQ(cams.ShowCam->orthographicSize(), 0.6f * control.Map->CamSize);
  EXPECT_FALSE(cams.ShowCam->gameObject().activeInHierarchy());

  // The pan pushes as map 1 asks: its own row, at its own angle.
  ASSERT_TRUE(control.Map->IsChangePower && control.Map->IsChangeAngle);
  ASSERT_NE(control.Map->PushAngle, 85);  // not the pan's own angle, or this shows nothing
  engine::GameObject* row = run().pot().gameObject().Find("PointList");
  ASSERT_NE(row, nullptr);
  const int n = row->childCount();
  ASSERT_EQ(n, 20);
  for (int i = 0; i < n; ++i) {
    const auto* area = row->GetChild(i)->GetComponent<engine::AreaEffector2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->forceAngle(), control.Map->PushAngle) << "area " << i;
    EXPECT_FLOAT_EQ(area->forceMagnitude(), control.Map->MaxPower / n * i + control.Map->MinPower) << "area " << i;
  }

  // Presses before the card closes do nothing.
  run().Tap(0.2);
  EXPECT_FALSE(control.IsHoldOn);
  EXPECT_FALSE(run().pot().IsUp);
  EXPECT_EQ(run().bacon(), 30);
}

TEST_F(LevelPlay, TheSoundsALevelCanPlayAreLoadedWithItNotOnTheFirstToss) {
  run().LoadLevel();
  const engine::AudioSystem& audio = engine::AudioService::Get().system();
  for (const char* clip : {"sizzle", "翻锅", "松手", "bodyC1", "bodyC2", "bodyC3", "bodyC4", "bodyC5", "bodyC6", "no1"})
    EXPECT_TRUE(audio.IsCached(std::string("Music/") + clip)) << clip;
}

TEST_F(LevelPlay, AScriptedTossOnMapOneWinsTheLevelAndPaysOneBacon) {
  const TossResult r = PlayMapOne(run());
  EXPECT_TRUE(r.onPanBeforeToss);
  ASSERT_TRUE(r.won);
  EXPECT_EQ(run().Opened("FinishPanel"), 1);
  EXPECT_TRUE(run().control().IsFinished());
  EXPECT_FALSE(run().control().IsMeatOnPot());
  EXPECT_EQ(r.bacon, 29);
  EXPECT_EQ(run().control().UseBaconNum, 1);
  EXPECT_EQ(run().worldInfo().ConsumeBaconNum, 1);
  // The winning piece stays where it came to rest; the hand holds the next one at rest.
  run().RunFor(2);
  EXPECT_EQ(run().Opened("FinishPanel"), 1);
  EXPECT_FALSE(run().hand().Sending);
}

TEST_F(LevelPlay, TheSameScriptPlaysTheSameLevelFrameForFrame) {
  const TossResult first = PlayMapOne(run());
  run_.reset();
  LevelRun again;
  const TossResult second = PlayMapOne(again);
  ASSERT_TRUE(first.won);
  EXPECT_EQ(first.finishFrame, second.finishFrame);
  EXPECT_EQ(first.restingAt, second.restingAt);
}

TEST_F(LevelPlay, EveryPieceLetGoCostsOneBaconInMainLevelsAndNoneInChallenges) {
  struct Case {
    LevelType mode;
    int startBacon;
    int baconAfter;
    int consumed;  // the world's ConsumeBaconNum after one piece
  };
  for (const Case c : {Case{LevelType::Main, 30, 29, 1}, Case{LevelType::Main, 1, 0, 1},
                       Case{LevelType::Day, 30, 30, 0}, Case{LevelType::King, 30, 30, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    run_.reset();
    run_ = std::make_unique<LevelRun>();
    run().StartModels();
    run().worldInfo().Currency[0] = static_cast<float>(c.startBacon);
    if (c.mode == LevelType::King) run().world().SetKingLevel(DataContral::ExcleData().m_KingLevelData.at(0));
    run().LoadLevel(c.mode);
    if (c.mode != LevelType::Day) run().CloseLevelCard();
    run().RunFor(1);
    run().Tap(0.2);
    EXPECT_TRUE(run().meat()->IsChecking());
    EXPECT_EQ(run().bacon(), c.baconAfter);
    EXPECT_EQ(run().worldInfo().ConsumeBaconNum, c.consumed);
    EXPECT_EQ(run().control().UseBaconNum, 1);
  }
}

TEST_F(LevelPlay, WithNoBaconLeftAPieceTakesNothingAndCountsNoConsumption) {
  run().StartModels();
  run().LoadLevel();
  run().worldInfo().Currency[0] = 0;
  run().control().UseBacon();
  EXPECT_EQ(run().bacon(), 0);
  EXPECT_EQ(run().worldInfo().ConsumeBaconNum, 0);
  EXPECT_EQ(run().control().UseBaconNum, 1);
}

TEST_F(LevelPlay, TheDailyChallengeStartsAtOnceWithoutALevelCard) {
  run().StartModels();
  run().world().CurrentDayData->MapID = 2;  // today's row may name a map authored later
  run().LoadLevel(LevelType::Day);
  EXPECT_NE(dynamic_cast<DayGameControl*>(BaseGameControl::Inst.get()), nullptr);
  EXPECT_EQ((std::vector<std::string>{"GamePanel"}), run().opened);
  EXPECT_TRUE(run().control().IsStartGame);
  EXPECT_TRUE(run().hand().Sending);
  ASSERT_TRUE(run().control().Map);
  EXPECT_EQ(run().control().Map->gameObject().name(), "Map_2");
}

TEST_F(LevelPlay, TheKingChallengePlaysThePickedMapWithItsLevelCard) {
  run().StartModels();
  // The king maps are authored later; the level is played without a map until then.
  KingLevelData king = DataContral::ExcleData().m_KingLevelData.at(0);
  king.MapID = 4;
  run().world().SetKingLevel(king);
  run().LoadLevel(LevelType::King);
  EXPECT_NE(dynamic_cast<KingGameControl*>(BaseGameControl::Inst.get()), nullptr);
  EXPECT_EQ(run().Opened("InfoPanel"), 1);
  ASSERT_TRUE(run().control().Map);
  EXPECT_EQ(run().control().Map->gameObject().name(), "Map_4");
}

TEST_F(LevelPlay, TheDeveloperOverrideAndTheLevelTablePickTheMap) {
  run().StartModels();
  run().world().SetLevel(3);
  run().LoadLevel();
  EXPECT_EQ(run().control().Map->gameObject().name(),
            "Map_" + std::to_string(DataContral::ExcleData().m_LevelData.at(2).MapID));

  run_.reset();
  run_ = std::make_unique<LevelRun>();
  DataContral::TestLv = 5;
  run().LoadLevel();
  EXPECT_EQ(run().control().Map->gameObject().name(), "Map_5");
}

TEST_F(LevelPlay, AMissingMapLeavesTheLevelWithoutOneAndSaysSo) {
  engine::LogCapture log;
  DataContral::TestLv = 999;
  run().LoadLevel();
  EXPECT_FALSE(run().control().Map);
  EXPECT_TRUE(log.Contains("level: no map at \"Map/999\"; the level has no map"));
  run().CloseLevelCard();
  run().RunFor(1);
  EXPECT_TRUE(run().hand().Sending);
}

// Moves every bone of the piece by `offset` at once.
void Shift(Meat& piece, engine::Vec2 offset) {
  for (const auto& bone : piece.BoneList) bone->SetPosition(bone->position() + offset);
}

TEST_F(LevelPlay, ALostPieceBringsANewDelivery) {
  run().LoadLevel();
  run().CloseLevelCard();
  run().RunFor(1);
  run().Tap(0.2);
  Meat* first = run().meat();
  ASSERT_TRUE(first && first->IsChecking());
  // The hand is back with the next piece after 1 s; then the first piece leaves the view.
  run().RunFor(1.2);
  EXPECT_FALSE(run().hand().Sending);
  const engine::Ref<Meat> lost(first);
  Shift(*first, {0, -60});
  ASSERT_TRUE(run().RunUntil([&] { return !lost; }, 1.0));
  EXPECT_EQ(run().bacon(), 29);
  EXPECT_TRUE(run().hand().Sending);
  EXPECT_EQ(run().Opened("BaconEmptyPanel"), 0);
  // The new piece arrives and can be let go like the first.
  run().RunFor(1);
  run().Tap(0.2);
  EXPECT_TRUE(run().meat()->IsChecking());
  EXPECT_EQ(run().bacon(), 28);
  EXPECT_EQ(run().control().UseBaconNum, 2);
}

TEST_F(LevelPlay, APieceLostWhileTheHandIsOnItsWayBackIsReplacedOnceItIsBack) {
  run().LoadLevel();
  run().CloseLevelCard();
  run().RunFor(1);
  run().Tap(0.2);
  Meat* first = run().meat();
  run().RunFor(0.2);
  ASSERT_TRUE(run().hand().Sending);
  run().control().LoseMeat();
  EXPECT_TRUE(run().hand().HasPendingSend());
  // Back after 1.0 s with a new piece, then straight out again.
  run().RunFor(1.0);
  EXPECT_NE(run().meat(), first);
  EXPECT_TRUE(run().hand().Sending);
  run().RunFor(0.9);
  EXPECT_NEAR(run().hand().PosScale, 1.0f, 1e-5f);
}

TEST_F(LevelPlay, ThePieceThatEmptiesTheBaconOpensTheEmptyBaconScreenAndDropsThePan) {
  run().StartModels();
  run().worldInfo().Currency[0] = 1;
  run().LoadLevel();
  run().CloseLevelCard();
  run().RunFor(1);
  run().Press();
  run().RunFor(0.3);
  ASSERT_EQ(run().bacon(), 0);
  ASSERT_TRUE(run().control().IsHoldOn);
  const engine::Ref<Meat> lost(run().meat());
  Shift(*lost, {0, -60});
  ASSERT_TRUE(run().RunUntil([&] { return !lost; }, 1.0));
  EXPECT_EQ(run().Opened("BaconEmptyPanel"), 1);
  EXPECT_FALSE(run().control().IsHoldOn);
  EXPECT_FALSE(run().pot().IsUp);
  // The delivery still comes.
  EXPECT_TRUE(run().hand().Sending);
}

TEST_F(LevelPlay, TheNewestMainLevelOffersTheSkipAfterTheTenthAndTheThirtiethPiece) {
  struct Case {
    LevelType mode;
    bool frontier;  // playing the newest level reached
    int pieces;
    const char* offered;  // "" for nothing
  };
  const Case cases[] = {
      {LevelType::Main, true, 10, "SkipBtn"},  {LevelType::Main, true, 11, ""},
      {LevelType::Main, true, 30, "SkipPanel"}, {LevelType::Main, true, 29, ""},
      {LevelType::Main, false, 10, ""},        {LevelType::Main, false, 30, ""},
      {LevelType::Day, true, 10, ""},          {LevelType::Day, true, 30, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.frontier ? " newest " : " replay ") +
                 std::to_string(c.pieces));
    run_.reset();
    run_ = std::make_unique<LevelRun>();
    run().worldInfo().MaxLevel = c.frontier ? 1 : 4;
    run().worldInfo().CurrentLevel = 1;
    run().LoadLevel(c.mode);
    run().opened.clear();
    run().control().UseBaconNum = c.pieces;
    run().control().LoseMeat();
    const std::vector<std::string> expected =
        std::string(c.offered).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.offered};
    EXPECT_EQ(expected, run().opened);
  }
}

TEST_F(LevelPlay, GameTimeCountsTheSecondsSinceTheStart) {
  run().LoadLevel();
  run().RunFor(2);
  run().CloseLevelCard();
  run().RunFor(3.05);
  EXPECT_EQ(run().control().GameTime, 3);
}

TEST_F(LevelPlay, SetTimeStopsTheLevelAndIsWhatAnAdvertisementRestores) {
  run().LoadLevel();
  run().CloseLevelCard();
  run().RunFor(0.4);
  const float halfway = run().hand().PosScale;
  BaseGameControl::SetTime(0);
  EXPECT_FLOAT_EQ(DataContral::TimeScale, 0);
  run().RunFor(1);
  EXPECT_FLOAT_EQ(run().hand().PosScale, halfway);
  BaseGameControl::SetTime(1);
  run().RunFor(0.5);
  EXPECT_FLOAT_EQ(run().hand().PosScale, 1);
}

// A full-screen canvas with one raycast target over the lower half of the screen.
engine::GameObject* MakeButtonOverLowerHalf() {
  engine::UISystem::Get().SetScreenSize({1080, 2340});
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = 10});
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* button = engine::GameObject::Create("Button", canvas);
  button->transform().rect().anchoredPosition = {0, -585};
  button->transform().rect().sizeDelta = {1080, 1170};
  button->AddComponent<engine::UIImage>();
  return canvas;
}

void Pointer(engine::InputEventType type, engine::Vec2 screen) {
  engine::InputEvent e;
  e.type = type;
  e.pointerId = 0;
  e.position = screen;
  engine::Input::Current().Inject(e);
}

TEST_F(LevelPlay, APressThatStartsOnTheUIDoesNotLiftThePanButItsReleaseLowersIt) {
  run().LoadLevel();
  run().CloseLevelCard();
  MakeButtonOverLowerHalf();
  run().Step();

  Pointer(engine::InputEventType::PointerDown, {540, 1800});
  run().Step();
  EXPECT_FALSE(run().control().IsHoldOn);
  EXPECT_FALSE(run().pot().IsUp);
  Pointer(engine::InputEventType::PointerUp, {540, 1800});
  run().Step();
  EXPECT_FALSE(run().pot().IsUp);

  // Off the UI the same press lifts the pan; its release lowers it.
  Pointer(engine::InputEventType::PointerDown, {540, 400});
  run().Step();
  EXPECT_TRUE(run().control().IsHoldOn);
  EXPECT_TRUE(run().pot().IsUp);
  Pointer(engine::InputEventType::PointerUp, {540, 400});
  run().Step();
  EXPECT_FALSE(run().control().IsHoldOn);
  EXPECT_FALSE(run().pot().IsUp);
}

}  // namespace
}  // namespace game::level_testing
