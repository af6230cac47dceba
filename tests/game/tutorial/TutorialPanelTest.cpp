// The tutorial overlay running scripts of steps: order, timing in game time, the completion
// callback, the tools each step shows and hides again, taps passed through to a UI target only,
// and a step whose target is missing.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/screens/SettingPanel.h"
#include "game/tutorial/CamEventPermeate.h"
#include "game/tutorial/CamMoveTutorial.h"
#include "game/tutorial/ClickTutorial.h"
#include "game/tutorial/CustomTutorial.h"
#include "game/tutorial/FocusMaterial.h"
#include "game/tutorial/ShowImageTutorial.h"
#include "game/tutorial/ShowInfoTutorial.h"
#include "game/tutorial/WaitTutorial.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace game::tutorial_testing {
namespace {

class TutorialPanelTest : public TutorialFixture {};

TEST_F(TutorialPanelTest, APauseFinishesOnceMoreThanItsGameTimeHasPassedAndEndsOnlyOnce) {
  TutorialPanel* panel = Open();
  int starts = 0, ends = 0, finished = 0;
  Steps steps;
  auto wait = std::make_unique<WaitTutorial>(panel, 1.4f, [&] { ++starts; }, [&] { ++ends; });
  WaitTutorial* pause = wait.get();
  steps.push_back(std::move(wait));
  panel->StartTutorial(std::move(steps), [&] { ++finished; });
  EXPECT_EQ(starts, 1);

  // Frozen (an advertisement plays): the count stands still.
  engine::Time::SetTimeScale(0);
  Step(200);
  EXPECT_EQ(pause->TimeValue, 0);
  EXPECT_EQ(finished, 0);
  engine::Time::SetTimeScale(1);

  // 50 frames a second: 1.4 s is 70 frames; the step may end on the frame after the one whose
  // count passed it.
  while (finished == 0 && pause->TimeValue <= 1.4f) Step();
  const float counted = pause->TimeValue;
  EXPECT_GT(counted, 1.4f);
  EXPECT_LE(counted - 0.02f, 1.4f + 1e-5f);
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(panel->isPlaying);
  Step(10);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ends, 1);
  // The overlay sorts on the top layer, above every ordinary panel.
  EXPECT_EQ(panel->canvas()->sortingOrder(), TutorialPanel::kSortLayer);
}

TEST_F(TutorialPanelTest, StepsRunInListOrderEachWithItsOwnToolThenTheCallback) {
  TutorialPanel* panel = Open();
  Step();
  engine::GameObject* cards = panel->gameObject().Find("ImageRoot");
  ASSERT_NE(cards, nullptr);
  ASSERT_GE(cards->childCount(), 2);
  const engine::Vec2 designed = cards->GetChild(1)->transform().rectOrNull()->anchoredPosition;

  std::vector<std::string> seen;
  int finished = 0;
  Steps steps;
  steps.push_back(std::make_unique<ShowInfoTutorial>(panel, "先看这里", [&] { seen.push_back("info"); }));
  steps.push_back(std::make_unique<ShowImageTutorial>(panel, 1, engine::Vec3{}, [&] { seen.push_back("card"); },
                                                      [&] { seen.push_back("card end"); }));
  steps.push_back(std::make_unique<CustomTutorial>(panel, Events::OnSkinChange, [&] { seen.push_back("event"); },
                                                   [&] { seen.push_back("event end"); }, "换个皮肤试试"));
  panel->StartTutorial(std::move(steps), [&] { ++finished; });
  Step();

  // The information box until it is tapped.
  EXPECT_TRUE(Shows(*panel, "InfoRoot/Image"));
  EXPECT_EQ(panel->gameObject().Find("InfoRoot/Image/Info")->GetComponent<engine::Text>()->text(), "先看这里");
  EXPECT_EQ(seen, std::vector<std::string>{"info"});
  Press(*panel, "InfoRoot/BackGround");
  Step();
  EXPECT_FALSE(Shows(*panel, "InfoRoot/Image"));

  // Card 1 only, where the layout put it (a zero position leaves it there).
  EXPECT_TRUE(Shows(*panel, "ImageRoot"));
  EXPECT_FALSE(cards->GetChild(0)->activeSelf());
  EXPECT_TRUE(cards->GetChild(1)->activeSelf());
  EXPECT_EQ(cards->GetChild(1)->transform().rectOrNull()->anchoredPosition, designed);
  Press(*panel, "ImageRoot");
  Step();
  EXPECT_FALSE(Shows(*panel, "ImageRoot"));

  // The banner, moved to its start, until the event is raised.
  EXPECT_TRUE(Shows(*panel, "InfoRoot/Info"));
  EXPECT_EQ(panel->gameObject().Find("InfoRoot/Info/Text")->GetComponent<engine::Text>()->text(), "换个皮肤试试");
  Step(40);
  EXPECT_NEAR(panel->gameObject().Find("InfoRoot/Info")->transform().localPosition().x, TutorialPanel::kBannerSlideX, 0.5f);
  EXPECT_EQ(finished, 0);
  EvtDispatcher::Trigger(Events::OnSkinChange);
  Step();
  EXPECT_FALSE(Shows(*panel, "InfoRoot/Info"));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"info", "card", "card end", "event", "event end"}));
}

TEST_F(TutorialPanelTest, APictureCardGoesWhereItIsToldUnlessToldZero) {
  TutorialPanel* panel = Open();
  Step();
  engine::GameObject* card = panel->gameObject().Find("ImageRoot")->GetChild(0);
  panel->ShowImage({300, 400, 0}, 0, nullptr);
  EXPECT_NEAR(card->transform().position().x, 300, 1e-3f);
  EXPECT_NEAR(card->transform().position().y, 400, 1e-3f);
  panel->ShowImage({}, 0, nullptr);
  EXPECT_NEAR(card->transform().position().x, 300, 1e-3f);
  panel->HideImage();
  EXPECT_FALSE(Shows(*panel, "ImageRoot"));
}

TEST_F(TutorialPanelTest, ATapReachesTheUITargetThroughTheSpotlightAndNothingElse) {
  root_->Add<SettingPanel>();
  Step(40);  // the popup has settled
  BasePanel* settings = root_->GetPanel("SettingPanel");
  ASSERT_NE(settings, nullptr);
  engine::GameObject* close = settings->gameObject().Find("Root/Close");
  engine::GameObject* music = settings->gameObject().Find("Root/Music/MusicBtn");
  ASSERT_NE(close, nullptr);
  ASSERT_NE(music, nullptr);

  TutorialPanel* panel = Open();
  int completed = 0, finished = 0;
  Steps steps;
  steps.push_back(std::make_unique<ClickTutorial>(panel, true, engine::Vec3{}, [close] { return close; },
                                                  [&] { ++completed; }, false));
  panel->StartTutorial(std::move(steps), [&] { ++finished; });
  Step(30);
  EXPECT_TRUE(Shows(*panel, "ClickRoot/Focus"));
  EXPECT_TRUE(Shows(*panel, "ClickRoot/Hand"));

  // Beside the target, on another button and on the backdrop: nothing happens.
  const float musicScale = DataContral::playerData->MusicScale;
  Tap(CentreOf(*music));
  Tap({20, 20});
  Step();
  EXPECT_EQ(DataContral::playerData->MusicScale, musicScale);
  EXPECT_NE(root_->GetPanel("SettingPanel"), nullptr);
  EXPECT_EQ(completed, 0);

  // On the target: the click goes through (the popup closes) and the step is done.
  Tap(CentreOf(*close));
  Step(2);
  EXPECT_EQ(root_->GetPanel("SettingPanel"), nullptr);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Shows(*panel, "ClickRoot"));
  EXPECT_FALSE(Shows(*panel, "Mask"));
}

TEST_F(TutorialPanelTest, AStepWhoseTargetIsMissingEndsWithAnErrorAndLeavesNothingOver) {
  engine::LogCapture log;
  TutorialPanel* panel = Open();
  int completed = 0, finished = 0;
  Steps steps;
  steps.push_back(std::make_unique<ClickTutorial>(panel, true, engine::Vec3{}, [] { return nullptr; },
                                                  [&] { ++completed; }, false));
  panel->StartTutorial(std::move(steps), [&] { ++finished; });
  Step(2);
  EXPECT_TRUE(log.Contains("tutorial: the element to tap does not exist; the step is skipped", engine::LogLevel::Error));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(finished, 1);
  for (const char* layer : {"ClickRoot", "Mask", "MoveRoot", "ImageRoot", "InfoRoot/Info", "InfoRoot/Image"})
    EXPECT_FALSE(Shows(*panel, layer)) << layer;
}

TEST_F(TutorialPanelTest, TheDragHandHoldsPressesBackUntilItEnds) {
  TutorialPanel* panel = Open();
  Step();
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  b->transform().SetPosition({5, 5, 0});
  panel->StartHandMove(false, &a->transform(), &b->transform());
  Step(10);
  EXPECT_TRUE(Shows(*panel, "Mask"));
  EXPECT_TRUE(Shows(*panel, "MoveRoot"));
  EXPECT_EQ(root_->TopPanel(), panel);
  panel->EndHandMove();
  EXPECT_FALSE(Shows(*panel, "Mask"));
  EXPECT_FALSE(Shows(*panel, "MoveRoot"));
}

TEST_F(TutorialPanelTest, CuttingAScriptShortEndsItsStepAndRunsTheCallbackOnce) {
  TutorialPanel* panel = Open();
  int ends = 0, finished = 0;
  Steps steps;
  steps.push_back(std::make_unique<WaitTutorial>(panel, 100.0f, nullptr, [&] { ++ends; }));
  steps.push_back(std::make_unique<WaitTutorial>(panel, 100.0f, nullptr, [&] { ++ends; }));
  panel->StartTutorial(std::move(steps), [&] { ++finished; });
  panel->SetSkippable(true);
  Step();
  ASSERT_TRUE(Shows(*panel, "Skip"));
  // Escape (a phone's back key) presses the skip control, as a tap on it does.
  EXPECT_TRUE(root_->PressBackControl());
  Step();
  Press(*panel, "Skip");  // a second press finds nothing to finish
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Shows(*panel, "Skip"));
}

TEST_F(TutorialPanelTest, ALevelTargetIsPressedThroughTheOpenHoleOnly) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->AddComponent<engine::Camera>(engine::CameraDef{.orthographicSize = 20, .isMain = true});
  engine::GameObject* hand = engine::GameObject::Create("Hand");
  hand->transform().SetPosition({-6, 8, 0});
  TutorialPanel* panel = Open();
  int completed = 0;
  Steps steps;
  steps.push_back(std::make_unique<ClickTutorial>(panel, false, engine::Vec3{}, [hand] { return hand; },
                                                  [&] { ++completed; }, false));
  panel->StartTutorial(std::move(steps), nullptr);
  Step(40);  // the hole has closed in
  ASSERT_NE(panel->FocusMat, nullptr);
  EXPECT_TRUE(panel->FocusMat->holeOpen());
  const engine::Vec2 hole = engine::UISystem::Get().LocalToScreen(panel->FocusMat->transform(),
                                                                  panel->FocusMat->GetVector(FocusMaterial::kCenter));
  EXPECT_NEAR(hole.x, engine::UISystem::Get().WorldToScreen(UIRoot::Inst->GetUIPos({-6, 8, 0}).xy()).x, 1);

  // Beside the hole the darkening takes the press; nothing reaches the level.
  Tap(hole + engine::Vec2{0, 400});
  EXPECT_EQ(completed, 0);
  // Inside it the press reaches the level, and that is the tap on the target.
  Tap(hole);
  Step();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Shows(*panel, "ClickRoot"));
  Step();
  EXPECT_EQ(cameraObject->GetComponent<CamEventPermeate>(), nullptr);
}

TEST_F(TutorialPanelTest, TheCameraGlidesToItsPointInOneSecond) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->AddComponent<engine::Camera>(engine::CameraDef{.isMain = true});
  TutorialPanel* panel = Open();
  int finished = 0;
  Steps steps;
  steps.push_back(std::make_unique<CamMoveTutorial>(panel, engine::Vec3{4, 2, -10}, nullptr));
  panel->StartTutorial(std::move(steps), [&] { ++finished; });
  StepSeconds(0.5);
  EXPECT_EQ(finished, 0);
  StepSeconds(0.6);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(cameraObject->transform().position().x, 4, 1e-3f);
  EXPECT_NEAR(cameraObject->transform().position().y, 2, 1e-3f);
  Step();
  EXPECT_EQ(cameraObject->GetComponent<CamEventPermeate>(), nullptr);
}

// The spotlight takes presses beside its hole; an open hole lets presses inside it through.
TEST(FocusMaterialTest, PressesPassOnlyThroughAnOpenHole) {
  FocusMaterial focus;
  focus.SetVector(FocusMaterial::kCenter, {100, 0});
  focus.SetFloat(FocusMaterial::kSilder, 50);
  const engine::Rect screen{-540, -1170, 1080, 2340};
  struct Case {
    engine::Vec2 at;
    bool open, hit;
  };
  for (const Case& c : {Case{{100, 0}, false, true}, Case{{100, 0}, true, false}, Case{{140, 20}, true, false},
                        Case{{160, 0}, true, true}, Case{{-300, 900}, true, true}, Case{{900, 0}, true, false}}) {
    focus.SetHoleOpen(c.open);
    EXPECT_EQ(focus.HitTest(c.at, screen), c.hit) << c.at.x << "," << c.at.y << (c.open ? " open" : " closed");
  }
}

}  // namespace
}  // namespace game::tutorial_testing
