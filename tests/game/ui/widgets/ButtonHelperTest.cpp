/*
 * Checks the press feedback of buttons, which is a short squash, a random click sound and a shine,
 * and the geometry of the shine band. The fixture brings up the sound pool, the audio control, the
 * tick service and the UI tool before a button is made. Feedback is started either by calling Show
 * directly or by a pointer going down on the canvas, and is read back from the object's scale, the
 * clips the audio control has looked up and the material's keyword. The shine follows the button's
 * usability through the free update, so those checks let time pass first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/audio/AudioControl.h"
#include "game/persistence/PlayerInfo.h"
#include "game/ui/widgets/ButtonHelper.h"
#include "game/ui/widgets/UIMaterial.h"
#include "game/ui/widgets/UITool.h"
#include "tests/game/ui/widgets/WidgetTestSupport.h"

namespace game {
namespace {

// Buttons with press feedback over the game's sound service and its click sounds (no sound
// card: sources are clocked by the frames), with the tick service running the free update.
class ButtonHelperTest : public widget_testing::WidgetFixture {
 protected:
  // The order matters: the audio defaults are set before Start, and the audio and pool components
  // are registered before the sound pool, which is content, is instantiated.
  ButtonHelperTest() {
    engine::AudioService::SetDefaults(
        {.mode = engine::AudioMode::Null, .contentDir = PANFLIP_CONTENT_DIR, .clockOnly = true});
    engine_->resources().SetContentDir(PANFLIP_CONTENT_DIR);
    RegisterAudioAndPoolComponents(engine_->registry());
    Start();
    EXPECT_NE(engine_->resources().Instantiate("Pool/Pool_Sound"), nullptr);
    engine::GameObject* sound = engine::GameObject::Create("AudioControl");
    sound->AddComponent<engine::AudioSourceComponent>();
    audio = sound->AddComponent<AudioControl>();
    engine::GameObject::Create("GameSupport")->AddComponent<GameSupport>();
    engine::GameObject::Create("UITool")->AddComponent<UITool>();
    canvas = MakeCanvas();
  }
  // The defaults are static and outlive the fixture, so they are put back for whatever test runs
  // next in the process.
  ~ButtonHelperTest() override { engine::AudioService::SetDefaults({}); }

  ButtonHelper* MakeHelped(const std::string& name, engine::Vec2 centre, bool light = false) {
    engine::GameObject* object = MakeImage(name, canvas, centre, {300, 120});
    object->AddComponent<engine::Button>();
    auto* helper = object->AddComponent<ButtonHelper>();
    helper->IsHasLight = light;
    Step();
    return helper;
  }
  // Tells which click sounds were played without hearing them: playing one leaves its name in
  // AudioClips, and the names starting with the click prefix are collected. Being a set, it counts
  // a sound played twice once.
  std::set<std::string> ClicksLookedUp() const {
    std::set<std::string> names;
    for (const auto& [name, clip] : audio->AudioClips)
      if (name.rfind("按钮点击", 0) == 0) names.insert(name);
    return names;
  }
  static float ScaleOf(const ButtonHelper& h) { return h.gameObject().transform().localScale().x; }

  AudioControl* audio = nullptr;
  engine::GameObject* canvas = nullptr;
};

TEST_F(ButtonHelperTest, APressSquashesTheButtonBackToItsSizeAndPlaysOneOfTheClickSounds) {
  ButtonHelper* helper = MakeHelped("Start", {0, 0});
  helper->Show();
  float smallest = 1;
  // Ten frames cover the whole squash, so the loop catches the smallest size on the way and the
  // check after it sees the button back at 1.
  for (int i = 0; i < 10; ++i) {
    Step();
    smallest = std::min(smallest, ScaleOf(*helper));
  }
  EXPECT_LT(smallest, 0.9f);
  EXPECT_FLOAT_EQ(ScaleOf(*helper), 1);

  // Quick presses finish the last squash first instead of shrinking the button step by step.
  for (int i = 0; i < 30; ++i) {
    // A new press comes every two frames. If a squash took the current, already shrunken scale as
    // its resting size, thirty of them would leave the button well below 1.
    helper->Show();
    Step(2);
  }
  RunFor(0.3);
  EXPECT_FLOAT_EQ(ScaleOf(*helper), 1);

  const std::set<std::string> played = ClicksLookedUp();
  // By now there have been 31 presses. Three different names are asked for rather than an exact
  // number, because the choice is random.
  EXPECT_GE(played.size(), 3u) << "picked at random";
  for (const std::string& name : played) {
    EXPECT_TRUE(audio->ChackClip(name)) << name;
    // The prefix is measured in bytes, as substr counts them, so what remains is the number at the
    // end: a name ending in 3 gives 3. A name without a number there would make stoi throw and
    // fail the test.
    const int n = std::stoi(name.substr(std::string("按钮点击").size()));
    EXPECT_TRUE(n >= 1 && n <= ButtonHelper::kClickSounds) << name;
  }

  // Both kinds of feedback can be switched off in the layout.
  audio->AudioClips.clear();
  // The names of the earlier presses were cleared just before, so any name found at the end would
  // come from this last Show.
  helper->IsChangeSize = false;
  helper->IsShowSFX = false;
  helper->Show();
  Step(3);
  EXPECT_FLOAT_EQ(ScaleOf(*helper), 1);
  EXPECT_TRUE(ClicksLookedUp().empty());
}

TEST_F(ButtonHelperTest, ThePointerGoingDownOnAHelpedButtonPlaysItsFeedback) {
  ButtonHelper* helped = MakeHelped("Start", {0, 300});
  engine::GameObject* plain = MakeImage("Plain", canvas, {0, -300}, {300, 120});
  plain->AddComponent<engine::Button>();
  helped->IsShowSFX = false;

  engine::LogCapture log;
  Down(At({0, 300}));
  // The pointer is still held here: the squash starts on the way down and does not wait for the
  // release.
  Step();
  Step();
  EXPECT_LT(ScaleOf(*helped), 1);
  EXPECT_TRUE(log.Contains("Start", engine::LogLevel::Debug));
  Up(At({0, 300}));
  RunFor(0.3);

  // Not on a usable helped button: nothing.
  helped->Btn->SetInteractable(false);
  Tap(At({0, 300}));
  Tap(At({0, -300}));
  EXPECT_FLOAT_EQ(ScaleOf(*helped), 1);
}

TEST_F(ButtonHelperTest, ALitButtonShinesExactlyWhileItCanBePressed) {
  ButtonHelper* first = MakeHelped("Claim", {0, 300}, true);
  ButtonHelper* second = MakeHelped("Claim2", {0, -300}, true);
  ASSERT_TRUE(first->currMaterial);
  EXPECT_TRUE(first->currMaterial->IsKeywordEnabled("SHINE_ON"));
  EXPECT_FALSE(first->currMaterial->raycastTarget()) << "the shine must not take the button's taps";

  first->Btn->SetInteractable(false);
  // The keyword is not switched by SetInteractable itself but by the next free update of that
  // button.
  RunFor(0.2);  // every free-update bucket has run
  EXPECT_FALSE(first->currMaterial->IsKeywordEnabled("SHINE_ON"));
  EXPECT_TRUE(second->currMaterial->IsKeywordEnabled("SHINE_ON")) << "each button has its own copy";
  first->Btn->SetInteractable(true);
  RunFor(0.2);
  EXPECT_TRUE(first->currMaterial->IsKeywordEnabled("SHINE_ON"));

  // Gone, its free-update handler is gone with it.
  const size_t before = GameSupport::FreeUpdateList()[0].size() + GameSupport::FreeUpdateList()[1].size();
  engine::GameObject::DestroyImmediate(&first->gameObject());
  // The two buckets are added up so that it does not matter which one held the handler. Exactly
  // one may go: the second button's handler has to stay.
  EXPECT_EQ(GameSupport::FreeUpdateList()[0].size() + GameSupport::FreeUpdateList()[1].size(), before - 1);
}

TEST(UIMaterialTest, TheShineBandCrossesTheElementAndStaysInsideIt) {
  const engine::Rect rect{-150, -60, 300, 120};
  // At both ends of the sweep the band lies outside the element, so nothing is left of it to draw.
  EXPECT_TRUE(UIMaterial::ShineBand(rect, 0).empty());
  EXPECT_TRUE(UIMaterial::ShineBand(rect, 1).empty());
  float lastLeft = -1e9f;
  for (float phase : {0.2f, 0.4f, 0.6f, 0.8f}) {
    const auto band = UIMaterial::ShineBand(rect, phase);
    // Fewer than three corners would have no area to fill.
    ASSERT_GE(band.size(), 3u) << phase;
    float left = 1e9f;
    for (const engine::Vec2 p : band) {
      EXPECT_GE(p.x, rect.x - 1e-3f);
      EXPECT_LE(p.x, rect.x + rect.width + 1e-3f);
      EXPECT_GE(p.y, rect.y - 1e-3f);
      EXPECT_LE(p.y, rect.y + rect.height + 1e-3f);
      left = std::min(left, p.x);
    }
    // Equal is allowed: while the band is still entering, its left side is cut off at the
    // element's edge and stays at -150 from one phase to the next.
    EXPECT_GE(left, lastLeft) << "it sweeps left to right";
    lastLeft = left;
  }
}

}  // namespace
}  // namespace game
