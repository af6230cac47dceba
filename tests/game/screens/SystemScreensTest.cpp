#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/ads/MediationService.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "game/ads/AdsRegistry.h"
#include "game/audio/AudioControl.h"
#include "game/config/GameConfigurations.h"
#include "game/level/MainGameControl.h"
#include "game/persistence/Const.h"
#include "game/screens/ADPanel.h"
#include "game/screens/BaconEmptyPanel.h"
#include "game/screens/ColorDropdown.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/LoadPanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/NewRewardPanel.h"
#include "game/screens/PrivacyPanel.h"
#include "game/screens/DocumentPanel.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/Root.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/UnlockNewPanel.h"
#include "game/ui/tips/TipPanel.h"
#include "tests/game/screens/SystemScreensFixture.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/Files.h"

namespace game::system_screens_testing {
namespace {

using model_testing::EventLog;

class SystemScreensTest : public SystemScreensFixture {
 protected:
  ~SystemScreensTest() override { engine::InputSystem::Get().SetPlatform(nullptr); }

  // A missing object or component gives null without failing the test, unlike ButtonAt, so the
  // caller has to check the result.
  template <class T>
  T* Component(const BasePanel& panel, const std::string& path) {
    engine::GameObject* o = panel.gameObject().Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // A headless platform whose browser opener records the addresses instead of starting.
  void RecordOpenedUrls() {
    // The spawner gets the command line that would start the browser and keeps its last argument,
    // the address. Returning true reports a successful start, so the caller carries on as if a
    // browser had opened.
    platform_ = engine::Platform::Create({.mode = engine::RunMode::Headless, .spawner = [this](const std::vector<std::string>& argv) {
                                            opened_.push_back(argv.back());
                                            return true;
                                          }});
    // A fatal assertion in a helper leaves just the helper, so the test calling it goes on after
    // the failure.
    ASSERT_NE(platform_, nullptr);
    engine::InputSystem::Get().SetPlatform(platform_.get());
  }

  // Owns the platform, while the input system holds a bare pointer to it that the destructor
  // withdraws.
  std::unique_ptr<engine::Platform> platform_;
  // The addresses in the order they were opened, with repeats kept.
  std::vector<std::string> opened_;
};

// --- Loading screen ----------------------------------------------------------------------------

TEST_F(SystemScreensTest, TheLoadingScreenFillsItsBarInTheTimeLessAFrameOfSecondsThenClosesItself) {
  LoadPanel* panel = root_->Add<LoadPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ContentErrors(), "");
  // The privacy dialog sorts at 9999, so it covers this screen when both are up.
  EXPECT_EQ(panel->GetCurrentSortLayer(), 1000);
  EXPECT_FALSE(panel->ResetBtn->gameObject().activeSelf());
  int called = 0;
  // The bar is full after 1.45 s, 0.05 s less than the 1.5 s given, so a full bar is seen before
  // the screen goes.
  panel->Show(1.5f, [&] { ++called; });

  // 0.725 s rounds to 36 steps, or 0.72 s, which is 0.497 of the bar and within the tolerance.
  StepSeconds(0.725);  // half of 1.45 s
  EXPECT_NEAR(panel->Progress->value(), 0.5f, 0.03f);
  // 37 more steps make 73, or 1.46 s: past the 1.45 s of the fill but short of the 1.5 s at which
  // the screen closes.
  StepSeconds(0.74);
  EXPECT_FLOAT_EQ(panel->Progress->value(), 1);
  EXPECT_NE(root_->Get<LoadPanel>(), nullptr) << "still up: it closes after 1.5 s";
  EXPECT_EQ(called, 0);
  // Five more steps reach 1.56 s, so the close and its callback have happened.
  StepSeconds(0.1);
  EXPECT_EQ(root_->Get<LoadPanel>(), nullptr);
  EXPECT_EQ(called, 1);
  // A further second shows that the callback is not repeated once the screen is gone.
  StepSeconds(1);
  EXPECT_EQ(called, 1);
}

TEST_F(SystemScreensTest, NeitherTheLoadingScreenNorThePrivacyDialogNorTheAdWaitCanBeLeftWithTheBackKey) {
  const std::vector<std::function<BasePanel*()>> opens = {
      [&] { return root_->Add<LoadPanel>(); },
      [&] { return root_->Add<PrivacyPanel>(); },
      [&] { return root_->Add<ADPanel>(); },
  };
  for (const auto& open : opens) {
    BasePanel* panel = open();
    ASSERT_NE(panel, nullptr);
    const std::string name = panel->gameObject().name();
    ASSERT_EQ(root_->TopPanel(), panel);
    PressEscape();
    EXPECT_EQ(root_->GetPanel(name), panel) << name;
    EXPECT_FALSE(engine_->quitRequested()) << name;
    root_->ClosePanel(*FindPanelKind(name), true);
    Step();
  }
}

TEST_F(SystemScreensTest, EveryOtherScreenClosesFromItsBackControl) {
  const std::vector<std::function<BasePanel*()>> opens = {
      [&] { return root_->Add<SettingPanel>(); },   [&] { return root_->Add<LevelPanel>(); },
      [&] { return root_->Add<NewRewardPanel>(); }, [&] { return root_->Add<ShopPanel>(); },
      [&] { return root_->Add<RewardPanel>(); },    [&] { return root_->Add<Root>(); },
  };
  for (const auto& open : opens) {
    BasePanel* panel = open();
    ASSERT_NE(panel, nullptr);
    // The name is taken before the key press because the panel pointer must not be used after the
    // screen has closed.
    const std::string name = panel->gameObject().name();
    PressEscape();
    // No extra step is needed, since PressEscape has already run two frames.
    EXPECT_EQ(root_->GetPanel(name), nullptr) << name;
  }
  EXPECT_EQ(ContentErrors(), "");
}

TEST_F(SystemScreensTest, TheLoadingScreensResetButtonOnlyHidesItselfAgain) {
  LoadPanel* panel = root_->Add<LoadPanel>();
  // The button starts hidden, and a press works only on a usable button, so it has to be shown
  // first.
  panel->ResetBtn->gameObject().SetActive(true);
  Press(*panel, "Root/ResetBtn");
  EXPECT_FALSE(panel->ResetBtn->gameObject().activeSelf());
  EXPECT_NE(root_->Get<LoadPanel>(), nullptr);
}

// --- Privacy dialog ----------------------------------------------------------------------------

TEST_F(SystemScreensTest, AcceptingStoresTheConsentBeforeTheAnswerGoesOnAndClosesTheDialog) {
  // The loading screen is opened first to show that the dialog goes on top of it.
  root_->Add<LoadPanel>();
  PrivacyPanel* panel = root_->Add<PrivacyPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->canvas()->sortingOrder(), 9999);
  EXPECT_EQ(root_->TopPanel(), panel);
  std::vector<bool> answers;
  // Filled in from storage inside the callback. Looking at it after the press could not tell
  // whether the save came before or after the answer.
  bool storedWhenAnswered = false;
  panel->SetCB([&](bool yes) {
    answers.push_back(yes);
    storedWhenAnswered = StoredPlayer().IsAgreePrivacy;
  });

  Press(*panel, "Root/Yes");
  // Comparing the whole list also proves that the answer was given exactly once.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(storedWhenAnswered);
  EXPECT_TRUE(playerInfo.IsAgreePrivacy);
  EXPECT_EQ(root_->Get<PrivacyPanel>(), nullptr);
  EXPECT_FALSE(engine_->quitRequested());
}

TEST_F(SystemScreensTest, DecliningQuitsReportsFalseAndLeavesTheDialogUp) {
  PrivacyPanel* panel = root_->Add<PrivacyPanel>();
  std::vector<bool> answers;
  panel->SetCB([&](bool yes) { answers.push_back(yes); });

  Press(*panel, "Root/No");
  // Quitting is just requested here, so the test keeps running and can look at what was left
  // behind.
  EXPECT_TRUE(engine_->quitRequested());
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(root_->Get<PrivacyPanel>(), panel);
  EXPECT_FALSE(playerInfo.IsAgreePrivacy);
  // Memory and storage are checked separately, so that a refusal cannot be saved as consent for
  // the next start.
  EXPECT_FALSE(StoredPlayer().IsAgreePrivacy);
}

TEST_F(SystemScreensTest, BothTermsLinksShowTheUserAgreementInTheGameAboveTheConsentDialog) {
  RecordOpenedUrls();
  PrivacyPanel* privacy = root_->Add<PrivacyPanel>();
  SettingPanel* settings = root_->Add<SettingPanel>();
  for (BasePanel* from : std::initializer_list<BasePanel*>{privacy, settings}) {
    Press(*from, "Root/Terms");
    DocumentPanel* doc = root_->Get<DocumentPanel>();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->shown(), DocumentPanel::Document::UserAgreement);
    EXPECT_EQ(Component<engine::Text>(*doc, "Root/Name")->text(), "用户协议");
    EXPECT_NE(Component<engine::Text>(*doc, "Root/Scroll View/Viewport/Content/Text")->text().find("培根"), std::string::npos);
    EXPECT_GT(doc->GetCurrentSortLayer(), PrivacyPanel::kSortLayer);
    doc->CloseBtnCB();
    Step();
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(SystemScreensTest, ThePrivacyPolicyIsShownInTheGameUnlessTheBuildHasAnAddressForIt) {
  RecordOpenedUrls();
  ASSERT_TRUE(system_screens::ShowPrivacyPolicy(""));
  DocumentPanel* doc = root_->Get<DocumentPanel>();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->shown(), DocumentPanel::Document::PrivacyPolicy);
  EXPECT_EQ(Component<engine::Text>(*doc, "Root/Name")->text(), "隐私政策");
  EXPECT_NE(Component<engine::Text>(*doc, "Root/Scroll View/Viewport/Content/Text")->text().find("不联网"), std::string::npos);
  doc->CloseBtnCB();
  Step();
  EXPECT_TRUE(opened_.empty());

  ASSERT_TRUE(system_screens::ShowPrivacyPolicy("https://example.com/privacy"));
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.com/privacy"});
  EXPECT_EQ(root_->Get<DocumentPanel>(), nullptr);

  // The two links follow the build's setting.
  PrivacyPanel* privacy = root_->Add<PrivacyPanel>();
  Press(*privacy, "Root/Privacy");
  SettingPanel* settings = root_->Add<SettingPanel>();
  Press(*settings, "Root/Privacy");
  if (Const::PrivacyUrl.empty())
    EXPECT_EQ(root_->Get<DocumentPanel>()->shown(), DocumentPanel::Document::PrivacyPolicy);
  else
    EXPECT_EQ(opened_.size(), 3u);
}

TEST_F(SystemScreensTest, APrivacyAddressWithoutAPlatformOnlySaysSo) {
  engine::LogCapture log;
  PrivacyPanel* privacy = root_->Add<PrivacyPanel>();
  EXPECT_FALSE(system_screens::ShowPrivacyPolicy("https://example.com/privacy"));
  EXPECT_TRUE(log.Contains("privacy policy: no platform to open the browser with"));
  EXPECT_EQ(root_->Get<PrivacyPanel>(), privacy);
}

// --- Settings ----------------------------------------------------------------------------------

TEST_F(SystemScreensTest, SettingsAreShortWithoutBackAtHomeAndTallWithBackDuringALevel) {
  // One way of opening the popup and the layout size it should then have.
  struct Case {
    bool inLevel;
    engine::Vec2 size;
  };
  MainGameControl level;  // a level is being played exactly while one exists
  for (const Case& c : {Case{false, {950, 1050}}, Case{true, {950, 1300}}}) {
    // Set before the popup is opened, as the layout is chosen then. The same local serves the
    // second round, and the fixture clears the pointer afterwards.
    MainGameControl::Inst = c.inLevel ? &level : nullptr;
    SettingPanel* panel = root_->Add<SettingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RootImg->transform().rect().sizeDelta, c.size) << c.inLevel;
    EXPECT_EQ(panel->BackBtn->gameObject().activeSelf(), c.inLevel);
    EXPECT_EQ(panel->LVTmp->text(), std::string("V ") + PANFLIP_VERSION);
    // Closing and stepping removes this popup, so the next round gets a new one that looks at the
    // level pointer again.
    panel->CloseBtnCB();
    Step();
  }
  EXPECT_EQ(ContentErrors(), "");
}

TEST_F(SystemScreensTest, TheSwitchesShowTheRecordAndFlipItWhenPressed) {
  // Music is exactly 1 and so on. The 0.5 for effects tests the boundary of that rule: it shows as
  // off, and a press takes it to 1 instead of to 0.
  playerInfo.MusicScale = 1;
  playerInfo.SFXScale = 0.5f;  // anything but 1 reads as off
  playerInfo.HasVibrations = false;
  SettingPanel* panel = root_->Add<SettingPanel>();
  // The row name is used twice in the path, so "Music" leads to Root/Music/MusicBtn/Icon.
  auto knobX = [&](const char* row) {
    return panel->gameObject().Find(std::string("Root/") + row + "/" + row + "Btn/Icon")->transform().rect().anchoredPosition.x;
  };
  // The green track lies in an image of its own that is faded, so alpha 1 means on and 0 means
  // off.
  auto onAlpha = [&](const char* row) {
    return Component<engine::UIImage>(*panel, std::string("Root/") + row + "/" + row + "Btn/On")->color().a;
  };
  EXPECT_FLOAT_EQ(knobX("Music"), SettingPanel::kKnobOnX);
  EXPECT_FLOAT_EQ(onAlpha("Music"), 1);
  EXPECT_FLOAT_EQ(knobX("SFX"), SettingPanel::kKnobOffX);
  EXPECT_FLOAT_EQ(onAlpha("SFX"), 0);
  EXPECT_FLOAT_EQ(knobX("Vibrationt"), SettingPanel::kKnobOffX);

  Press(*panel, "Root/Music/MusicBtn");
  Press(*panel, "Root/SFX/SFXBtn");
  Press(*panel, "Root/Vibrationt/VibrationtBtn");
  // The record changes with the press itself, while the knob is still moving.
  EXPECT_EQ(playerInfo.MusicScale, 0);
  EXPECT_EQ(playerInfo.SFXScale, 1);
  EXPECT_TRUE(playerInfo.HasVibrations);
  // The knobs slide over half a second.
  EXPECT_GT(knobX("Music"), SettingPanel::kKnobOffX + 1);
  // The music knob was pressed first and has had a few steps more than the others, so after this
  // half second the last knob has arrived too.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(knobX("Music"), SettingPanel::kKnobOffX);
  EXPECT_FLOAT_EQ(onAlpha("Music"), 0);
  EXPECT_FLOAT_EQ(knobX("SFX"), SettingPanel::kKnobOnX);
  EXPECT_FLOAT_EQ(onAlpha("SFX"), 1);
  EXPECT_FLOAT_EQ(knobX("Vibrationt"), SettingPanel::kKnobOnX);
}

TEST_F(SystemScreensTest, MusicOffLowersTheMusicAtOnceAndReachesStorageWhenThePopupCloses) {
  // A one-second stand-in for the background music: the game's own clip is long to load.
  engine::audiotest::ScratchDir clips;
  // The clip lies at the path the game's own content uses, so the audio code finds it once the
  // content folder is switched below.
  engine::audiotest::WriteSineWav(clips.path() / "Music" / "Bgm.wav", 1.0);
  // Has to be set before the audio objects are built. No sound device is needed, and playback
  // follows the stepped clock, so the volume can be checked at set times.
  engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .contentDir = clips.path(), .clockOnly = true});
  engine::Resources::Get().Instantiate("Pool/Pool_Sound");
  engine::GameObject* object = engine::GameObject::Create("AudioControl");
  auto* music = object->AddComponent<engine::AudioSourceComponent>();
  music->SetLoop(true);
  AudioControl* audio = object->AddComponent<AudioControl>();
  audio->Preloading();
  audio->Init();
  StepSeconds(0.2);
  // Checks the starting point, without which a volume of 0 later could mean that nothing had been
  // playing.
  ASSERT_TRUE(music->isPlaying());
  ASSERT_FLOAT_EQ(music->volume(), 1);

  SettingPanel* panel = root_->Add<SettingPanel>();
  Press(*panel, "Root/Music/MusicBtn");
  EXPECT_EQ(playerInfo.MusicScale, 0);
  StepSeconds(0.3);
  EXPECT_LT(music->volume(), 1) << "the fade has begun";
  // Together with the steps before it, about 1.1 s have passed since the press, enough for the
  // fade to end.
  StepSeconds(0.8);
  EXPECT_FLOAT_EQ(music->volume(), 0);
  // The record in memory is already 0, so the old value in storage shows that the switch alone
  // does not save.
  EXPECT_EQ(StoredPlayer().MusicScale, 1) << "not saved while the popup is open";

  Press(*panel, "Root/Close");
  EXPECT_EQ(root_->Get<SettingPanel>(), nullptr);
  EXPECT_EQ(StoredPlayer().MusicScale, 0);
  // The defaults outlast this test, so they are put back to keep later tests off the scratch
  // folder.
  engine::AudioService::SetDefaults({});
}

TEST_F(SystemScreensTest, TheFifthPressOnTheHiddenButtonResetsTheStoredDataAndTheCountStartsAgain) {
  // Values that fresh records do not have, saved first so that the reset can be told from a store
  // that was empty anyway.
  worldInfo().CurrentLevel = 7;
  playerInfo.IsAgreePrivacy = true;
  DataContral::SaveData();
  SettingPanel* panel = root_->Add<SettingPanel>();

  // The second round shows that the count starts from zero again: a count left at five would react
  // too early or not at all.
  for (int round = 0; round < 2; ++round) {
    for (int i = 1; i <= 4; ++i) Press(*panel, "Root/Debug1");
    EXPECT_EQ(panel->time1, 4);
    EXPECT_EQ(root_->Get<TipPanel>(), nullptr) << "four presses show nothing";
    // This also relies on the toast of the first round being gone, which is why a round ends with
    // a wait of two seconds.
    if (round == 0) {
      // Checked in the first round alone, since by the second one the level 7 has already been
      // wiped.
      EXPECT_EQ(StoredPlayer().WorldInfos.at(0).CurrentLevel, 7);
    }

    Press(*panel, "Root/Debug1");
    EXPECT_EQ(panel->time1, 0);
    TipPanel* tip = root_->Get<TipPanel>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->InfoTmp->text(), "数据重置成功！请重启游戏！");
    // Loaded once, so both checks look at the same saved state.
    const PlayerInfo stored = StoredPlayer();
    EXPECT_FALSE(stored.IsAgreePrivacy);
    EXPECT_NE(stored.WorldInfos.at(0).CurrentLevel, 7);
    StepSeconds(2);  // the toast is gone
  }
}

TEST_F(SystemScreensTest, AResetThatCannotBeWrittenSaysSoInsteadOfClaimingSuccess) {
  // A plain file takes the place where the save folder should be, so writing the fresh records has
  // to fail.
  testing_support::WriteFile(saveFolder / "taken", "x");
  DataContral::SetSaveFolder((saveFolder / "taken").string());
  // Started before the presses, because the message is logged during the fifth one.
  engine::LogCapture log;
  SettingPanel* panel = root_->Add<SettingPanel>();
  for (int i = 0; i < 5; ++i) Press(*panel, "Root/Debug1");
  TipPanel* tip = root_->Get<TipPanel>();
  ASSERT_NE(tip, nullptr);
  // The toast is the sole sign the player gets, so its text has to differ from the one for
  // success.
  EXPECT_EQ(tip->InfoTmp->text(), SettingPanel::kResetFailedText);
  EXPECT_TRUE(log.Contains("data reset: the fresh records could not be written"));
}

TEST_F(SystemScreensTest, BackDuringALevelClosesTheSettingsAndGoesHomeBehindTheMask) {
  MainGameControl level;
  MainGameControl::Inst = &level;
  world().SetLevelType(LevelType::Day);
  SettingPanel* panel = root_->Add<SettingPanel>();

  panel->BackBtn->Press();
  EXPECT_EQ(world().levelType, LevelType::Main);
  Step();
  EXPECT_EQ(root_->Get<SettingPanel>(), nullptr);
  EXPECT_FLOAT_EQ(root_->MaskAlpha(), 1) << "opaque before the home scene loads";
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(root_->MaskAlpha(), 0);
}

// --- Colour drop-down --------------------------------------------------------------------------

TEST_F(SystemScreensTest, TheColourListOffersEveryColourAndAPickOfAnotherOneSetsIt) {
  player->SetColor(2);
  SettingPanel* panel = root_->Add<SettingPanel>();
  Step();
  auto* dropdown = Component<ColorDropdown>(*panel, "Root/BackColor/ColorDropdown");
  ASSERT_NE(dropdown, nullptr);
  const size_t colours = player->BackColorList.size();
  ASSERT_EQ(dropdown->options().size(), colours);
  EXPECT_EQ(dropdown->options().front().text, "奶油白");
  EXPECT_EQ(dropdown->options().back().text, "月光白");
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->ShowImageImg->color(), player->BackColorList[2]);
  EXPECT_EQ(dropdown->BackImageImg->transform().rect().sizeDelta, (engine::Vec2{368, float(colours) * 100 + 145}));
  EXPECT_FALSE(dropdown->BackImageImg->gameObject().activeSelf());

  EventLog changes(Events::OnColorChange);
  dropdown->Show();
  EXPECT_TRUE(dropdown->IsShow);
  EXPECT_TRUE(dropdown->BackImageImg->gameObject().activeSelf());
  std::vector<engine::Toggle*> items;
  dropdown->list()->GetComponentsInChildren(items);
  ASSERT_EQ(items.size(), colours);
  for (size_t i = 0; i < colours; ++i)
    EXPECT_EQ(items[i]->gameObject().Find("ItemImage")->GetComponent<engine::UIImage>()->color(), player->BackColorList[i]) << i;

  items[2]->OnSubmit();  // the current one again: nothing changes
  Step();
  EXPECT_TRUE(changes.calls.empty());
  EXPECT_FALSE(dropdown->IsShow);
  EXPECT_FALSE(dropdown->BackImageImg->gameObject().activeSelf());

  dropdown->Show();  // the list is built again: the toggles above are gone
  items.clear();
  dropdown->list()->GetComponentsInChildren(items);
  ASSERT_EQ(items.size(), colours);
  items[4]->OnSubmit();
  Step();
  EXPECT_EQ(changes.calls.size(), 1u);
  EXPECT_EQ(playerInfo.CurrentColorIndex, 4);
  EXPECT_EQ(dropdown->ShowImageImg->color(), player->BackColorList[4]);
  EXPECT_FALSE(dropdown->BackImageImg->gameObject().activeSelf());
}

TEST_F(SystemScreensTest, ClosingTheColourListWithATapOutsideHidesItsBackdropToo) {
  SettingPanel* panel = root_->Add<SettingPanel>();
  Step();
  auto* dropdown = Component<ColorDropdown>(*panel, "Root/BackColor/ColorDropdown");
  dropdown->Show();
  ASSERT_TRUE(dropdown->BackImageImg->gameObject().activeSelf());
  dropdown->Hide();  // what the blocker behind the list does
  // The list, the flag and the backdrop are separate pieces of state, and all three have to go
  // back together.
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_FALSE(dropdown->IsShow);
  EXPECT_FALSE(dropdown->BackImageImg->gameObject().activeSelf());
}

// --- Level list --------------------------------------------------------------------------------

TEST_F(SystemScreensTest, TheListShowsEveryLevelWithTheUnlockedOnesPressable) {
  for (int level = 1; level <= 5; ++level) world().SetLevelState(level, 1);
  // The debug flag opens the whole list whatever the saved states say, so the same loop checks
  // both rules.
  for (const bool debug : {false, true}) {
    DataContral::IsDebug = debug;
    LevelPanel* panel = root_->Add<LevelPanel>();
    ASSERT_NE(panel, nullptr);
    const auto& levels = DataContral::ExcleData().m_LevelData;
    // With five levels or fewer there would be no locked card to check.
    ASSERT_GT(levels.size(), 5u);
    ASSERT_EQ(panel->Items().size(), levels.size());
    EXPECT_FALSE(panel->LevelItemBtn->gameObject().activeSelf()) << "the template stays hidden";
    for (size_t i = 0; i < levels.size(); ++i) {
      const LevelItem& item = *panel->Items()[i];
      // The index starts at 0, so i = 4 is level 5, the last open one, and i = 5 is level 6,
      // locked unless debugging.
      const bool open = debug || i < 5;
      // The card keeps the index from 0 but shows the number from 1, so the card with index 2
      // reads 3.
      EXPECT_EQ(item.Index, int(i));
      EXPECT_EQ(item.LevelInfoTmp->text(), std::to_string(i + 1));
      EXPECT_EQ(item.Btn->IsInteractable(), open) << i;
      EXPECT_EQ(item.LockTra->activeSelf(), !open) << i;
      EXPECT_EQ(item.LockIconImg->color(), engine::Color::Black());
      // The build captures a picture of every map; a level whose map has none shows its number.
      const bool captured = std::filesystem::exists(std::string(PANFLIP_CONTENT_DIR) + "/LevelIcon/" +
                                                    std::to_string(levels[i].MapID) + ".png");
      EXPECT_EQ(item.HasIcon(), captured) << i;
      EXPECT_EQ(item.IconImg->gameObject().activeSelf(), captured) << i;
    }
    panel->CloseBtnCB();
    Step();
  }
  EXPECT_EQ(ContentErrors(), "");
}

TEST_F(SystemScreensTest, PickingAnUnlockedLevelWithoutBaconOpensTheBaconOfferAndKeepsTheList) {
  for (int level = 1; level <= 5; ++level) world().SetLevelState(level, 1);
  // SetCurrency takes a change, not a new balance, so handing it the negated balance empties it:
  // 20 and -20 leave 0. The cast drops any fraction, so less than one piece can remain.
  world().SetCurrency(CurrencyType::Coin, -int(world().GetCurrency(CurrencyType::Coin)));
  world().SetLevel(5);
  LevelPanel* panel = root_->Add<LevelPanel>();
  // Item 2 is level 3, which is open, so the lack of bacon is the one thing that stops it.
  panel->Items()[2]->Btn->Press();
  Step();
  EXPECT_NE(root_->Get<BaconEmptyPanel>(), nullptr);
  EXPECT_EQ(root_->Get<LevelPanel>(), panel);
  // The pick must not move the current level before it can be paid for.
  EXPECT_EQ(world().CurrentLevel(), 5);
}

TEST_F(SystemScreensTest, PickingLevelThreeMakesItCurrentClosesTheListAndLoadsTheLevel) {
  for (int level = 1; level <= 5; ++level) world().SetLevelState(level, 1);
  // Level 5 and the King type are both different from what the pick should leave, so each change
  // can be seen.
  world().SetLevel(5);
  world().SetLevelType(LevelType::King);
  const float bacon = world().GetCurrency(CurrencyType::Coin);
  // Without at least one piece of bacon the pick would open the offer instead of the level.
  ASSERT_GE(bacon, 1);
  // The home screen has to be up before the pick, as hiding its middle entries is part of starting
  // a level.
  MainPanel* home = root_->Add<MainPanel>();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->MiddleTra, nullptr);
  LevelPanel* panel = root_->Add<LevelPanel>();
  panel->Items()[5]->Btn->Press();  // locked: nothing happens
  Step();
  EXPECT_EQ(root_->Get<LevelPanel>(), panel);
  EXPECT_EQ(world().CurrentLevel(), 5);

  // No step follows, because the level scene would load at the end of the frame. Everything
  // checked below therefore has to happen inside the click.
  panel->Items()[2]->Btn->Press();
  EXPECT_EQ(world().CurrentLevel(), 3);
  EXPECT_EQ(world().levelType, LevelType::Main);
  EXPECT_EQ(root_->Get<LevelPanel>(), nullptr);
  EXPECT_FALSE(home->MiddleTra->gameObject().activeSelf()) << "the home screen stays, its entries hidden";
  // The level scene loads behind the mask at the end of this frame (not run here: the scene's
  // own tests cover it).
  EXPECT_EQ(world().GetCurrency(CurrencyType::Coin), bacon) << "the level charges per piece, not the list";
}

// --- Waiting panel -----------------------------------------------------------------------------

TEST_F(SystemScreensTest, TheWaitingPanelCoversTheScreenWhileARewardedAdvertisementPlays) {
  std::string error;
  // Short delays and a two-second video keep the test brief, the video is watched to its end
  // without input, and the seed is fixed so that runs repeat.
  const auto settings = engine::MediationSettings::Parse("delay=0.1,initdelay=0.1,video=2,auto=watch,seed=3", &error);
  ASSERT_TRUE(settings.has_value()) << error;
  engine_->Subsystem<engine::MediationService>().Configure(*settings);
  RegisterAdsComponents(engine_->registry());
  engine::GameObject* object = engine::GameObject::Create("SDKManager");
  const nlohmann::json noFields = nlohmann::json::object();
  engine::ContentErrors errors;
  // The reader needs a file name and a path for its messages. With an empty object the component
  // is created with no fields from content.
  engine::FieldReader fields(noFields, "S0.json", "/objects/0/components/0", errors);
  object->AddComponent(engine_->registry().Create("SDKManager", fields));
  SDKManager::Inst->Init();
  // Half a second is well past the two delays of 0.1 s, so an advertisement is ready to show.
  driver_->RunFor(0.5);
  ASSERT_TRUE(SDKManager::Inst->IsRewardADReady());

  std::vector<bool> results;
  SDKManager::Inst->ShowRewardAD("freebacon", [&](bool ok) { results.push_back(ok); });
  EXPECT_NE(root_->Get<ADPanel>(), nullptr);
  // One second is about half of the video, so the panel has to be up still.
  driver_->RunFor(1);
  EXPECT_NE(root_->Get<ADPanel>(), nullptr) << "up while the video plays";
  // In total 2.5 s have passed, more than the delay and the two seconds of video together.
  driver_->RunFor(1.5);
  EXPECT_EQ(root_->Get<ADPanel>(), nullptr);
  // A single true means the reward is granted once, not again when the panel closes.
  EXPECT_EQ(results, std::vector<bool>{true});
  // Closing again when it is not open is harmless.
  SDKManager::CloseWaitingPanel();
  EXPECT_EQ(ContentErrors(), "");
}

// --- Shop, reward, unlock ----------------------------------------------------------------------

TEST_F(SystemScreensTest, ShopTabsShowTheirRootAndMoveTheMarkerUnderTheSelectedTab) {
  ShopPanel* panel = root_->Add<ShopPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->ShowScale(), 1);
  // The marker is compared with the position of a tab's button, so the test does not depend on
  // where the layout puts the tabs.
  auto markerX = [&] { return panel->SelectShowImg->transform().rect().anchoredPosition.x; };
  auto tabX = [&](engine::Button* b) { return b->transform().rect().anchoredPosition.x; };
  EXPECT_EQ(panel->SelectTab, ShopPanel::Tab::Equip);
  // The marker also travels to the first tab after opening and gets time to arrive.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(markerX(), tabX(panel->EquipBtn));

  // Press runs one step, 0.02 s. The roots and colours have switched by then, but the marker is
  // still moving.
  Press(*panel, "Root/BtnList/Resource");
  EXPECT_FALSE(panel->EquipRootTra->activeSelf());
  EXPECT_TRUE(panel->ResourcesRootTra->activeSelf());
  EXPECT_EQ(panel->ResourceTxt->color(), ShopPanel::SelectColor);
  EXPECT_EQ(panel->EquipTxt->color(), engine::Color::White());
  EXPECT_NE(markerX(), tabX(panel->ResourceBtn)) << "still on its way";
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(markerX(), tabX(panel->ResourceBtn));

  Press(*panel, "Root/BtnList/Equip");
  EXPECT_TRUE(panel->EquipRootTra->activeSelf());
  EXPECT_FALSE(panel->ResourcesRootTra->activeSelf());
  EXPECT_EQ(panel->EquipTxt->color(), ShopPanel::SelectColor);
}

TEST_F(SystemScreensTest, TheRewardPopupPaysEachPositiveAmountOnceIntoTheCurrencyBarBaconFirst) {
  MainPanel* home = root_->Add<MainPanel>();
  ASSERT_NE(home, nullptr);
  const float bacon = world().GetCurrency(CurrencyType::Coin);
  const float diamonds = world().GetCurrency(CurrencyType::Diamond);
  EventLog changes(Events::OnCurrencyChange);
  RewardPanel* panel = root_->Add<RewardPanel>();
  panel->Init(1500, 20);
  EXPECT_EQ(panel->CoinNumTmp->text(), "1.5K");
  EXPECT_EQ(panel->DiamondNumTmp->text(), "20");
  panel->CloseBtnCB();
  panel->CloseBtnCB();  // the backdrop in the same frame
  Step();
  EXPECT_EQ(root_->Get<RewardPanel>(), nullptr);
  // Promised to the bar, credited when the icons arrive.
  EXPECT_EQ(home->Payouts().Pending(CurrencyType::Coin), 1500);
  EXPECT_EQ(home->Payouts().Pending(CurrencyType::Diamond), 20);
  EXPECT_EQ(world().GetCurrency(CurrencyType::Coin), bacon);
  StepSeconds(1.5);
  EXPECT_EQ(world().GetCurrency(CurrencyType::Coin), bacon + 1500);
  EXPECT_EQ(world().GetCurrency(CurrencyType::Diamond), diamonds + 20);
  ASSERT_EQ(changes.calls.size(), 2u);
  EXPECT_EQ(changes.Arg<CurrencyType>(0, 0), CurrencyType::Coin);
  EXPECT_EQ(changes.Arg<CurrencyType>(1, 0), CurrencyType::Diamond);

  panel = root_->Add<RewardPanel>();
  panel->Init(0, -3);
  EXPECT_FALSE(panel->CoinTra->activeSelf());
  EXPECT_FALSE(panel->DiamondTra->activeSelf());
  Press(*panel, "Root/Close");
  StepSeconds(1.5);
  EXPECT_EQ(changes.calls.size(), 2u) << "nothing to pay";
}

TEST_F(SystemScreensTest, ARewardWithNoCurrencyBarToFlyIntoIsCreditedAtOnce) {
  const float bacon = world().GetCurrency(CurrencyType::Coin);
  const float diamonds = world().GetCurrency(CurrencyType::Diamond);
  RewardPanel* panel = root_->Add<RewardPanel>();
  panel->Init(30, 2);
  // There is no icon flight to wait for, so the balances are right after the single step that
  // Press runs.
  Press(*panel, "Root/Close");
  EXPECT_EQ(world().GetCurrency(CurrencyType::Coin), bacon + 30);
  EXPECT_EQ(world().GetCurrency(CurrencyType::Diamond), diamonds + 2);
}

TEST_F(SystemScreensTest, TheUnlockRevealDropsTheLockPopsTheNameFliesToItsTargetAndCloses) {
  engine::GameObject* target = engine::GameObject::Create("Target", root_->Root);
  // Placed away from the middle of the screen, so that the flight covers a distance the test can
  // measure.
  target->transform().rect().anchoredPosition = {300, -800};
  Step();
  UnlockNewPanel* panel = root_->Add<UnlockNewPanel>();
  int done = 0;
  panel->Init("铜锅", "Icon/Skin/Skin_Pan_icon_02", target, [&] { ++done; });
  EXPECT_EQ(panel->IconImg->sprite(), "Icon/Skin/Skin_Pan_icon_02");
  EXPECT_EQ(panel->NameTmp->text(), "铜锅");
  // The title and the name start at scale 0, which hides them until they pop out.
  EXPECT_EQ(panel->TitleTra->transform().localScale().x, 0);
  EXPECT_EQ(panel->InfoTra->transform().localScale().x, 0);

  StepSeconds(1);  // the lock shakes
  EXPECT_TRUE(panel->LockIconImg->gameObject().activeSelf());
  // One moment of the shake is sampled, and any angle other than 0 shows that the lock is moving.
  EXPECT_NE(panel->LockIconImg->transform().localRotation(), 0);
  StepSeconds(0.95);  // 1.6 s: the lock is gone, the title and the name are out
  EXPECT_FALSE(panel->LockIconImg->gameObject().activeSelf());
  EXPECT_NEAR(panel->TitleTra->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(panel->InfoTra->transform().localScale().x, 1, 1e-3);
  // Taken after the name is out and before the icon leaves, as the starting point for measuring
  // the flight.
  const engine::Vec3 from = panel->IconImg->transform().position();
  StepSeconds(1.55);  // 3.5 s: near the end of the flight to the target, shrinking as it goes
  const engine::Vec3 to = target->transform().position();
  const engine::Vec3 at = panel->IconImg->transform().position();
  EXPECT_NE(at.x, from.x);
  // Compares the sums of the horizontal and vertical distances: the icon has to be nearer to the
  // target than when it set out. It need not be there yet.
  EXPECT_LT(std::abs(at.x - to.x) + std::abs(at.y - to.y), std::abs(from.x - to.x) + std::abs(from.y - to.y));
  // The narrow band from 0.5 to 0.6 shows that the icon has shrunk to little more than half its
  // size while still in flight.
  EXPECT_GT(panel->IconImg->transform().localScale().x, 0.5f);
  EXPECT_LT(panel->IconImg->transform().localScale().x, 0.6f);
  // The callback has to wait for the landing.
  EXPECT_EQ(done, 0);
  StepSeconds(0.15);  // 3.65 s: over
  // The panel has closed itself, so its pointer must not be used from here on.
  EXPECT_EQ(root_->Get<UnlockNewPanel>(), nullptr);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game::system_screens_testing
