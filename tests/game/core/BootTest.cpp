#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "engine/audio/AudioService.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameRegistry.h"
#include "game/core/OfflineControl.h"
#include "game/core/S0.h"
#include "game/core/SceneControl.h"
#include "game/ui/core/UIRoot.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/persistence/WorldInfo.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// One boot of the real game content, on a manual clock, against a save folder that outlives it.
class Boot {
 public:
  // The component types are registered and the save folder is set before S0 is loaded, because the
  // scene is built from those types and its start-up reads the saves.
  Boot(const std::string& saveDir, engine::DateTime now, std::string contentDir = PANFLIP_CONTENT_DIR) {
    engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .clockOnly = true});
    auto clock = std::make_unique<engine::ManualClock>(now, 8 * 3600);
    // The pointer is taken before the clock is moved into the engine, as the unique_ptr is empty
    // afterwards.
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineDef{.clock = std::move(clock), .seed = 7, .contentDir = std::move(contentDir)});
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, 60, clock_);
    RegisterGameComponents(engine_->registry());
    ConfigureGame({.saveDir = saveDir});
    engine_->scenes().LoadSceneNow("S0");
  }
  // Quitting saves the data, so it must come before DataContral is reset. The engine itself is
  // destroyed only after this body, when the members go.
  ~Boot() {
    engine_->NotifyQuit();
    DataContral::Reset();
    EvtDispatcher::RemoveAllListener();
  }
  void Step(int frames = 1) { driver_->Step(frames); }
  // The ad service answers its initialisation after a short delay; the home scene follows.
  bool StepUntilHome() {
    // The limit of 5.0 turns a boot that never gets home into a false result instead of an endless
    // loop.
    return driver_->RunUntil([this] { return engine_->scenes().activeSceneName() == "ReadyScene"; }, 5.0);
  }
  engine::Engine& engine() { return *engine_; }
  engine::ManualClock& clock() { return *clock_; }

 private:
  // Not owned: the engine holds the clock, so this is valid only as long as engine_ is.
  engine::ManualClock* clock_;
  std::unique_ptr<engine::Engine> engine_;
  // Declared after engine_ so that it is destroyed first, since it was built on a reference to
  // that engine.
  std::unique_ptr<engine::HeadlessDriver> driver_;
};

const engine::DateTime kMorning = engine::DateTime::FromCivil(2026, 12, 22, 9, 0, 0);

TEST(Boot, FirstStartWritesDefaultsAndWaitsForConsentThenReachesHome) {
  testing_support::TempDir saves;
  engine::LogCapture log;
  Boot boot(saves.str(), kMorning);
  boot.Step();
  EXPECT_EQ(S0::stage, S0::Stage::ConsentPending);
  DataContral::FlushSaves();
  EXPECT_TRUE(std::filesystem::exists(saves.path() / "GameInfo.json"));
  EXPECT_TRUE(std::filesystem::exists(saves.path() / "PlayerInfo.json"));
  EXPECT_EQ(DataContral::CurrentWorld()->Info.Currency[0], 30);
  EXPECT_FALSE(log.Contains("start"));
  ASSERT_NE(DataContral::Config(), nullptr);
  EXPECT_EQ(DataContral::Config()->CurrencyIcon(1), "Icon/Currency/currency_1");
  EXPECT_EQ(DataContral::Config()->SkinGradeIcon(2), "Icon/Grade/grade_2");

  S0::OnPrivacyAnswer(true);
  EXPECT_TRUE(DataContral::playerData->IsAgreePrivacy);
  EXPECT_TRUE(boot.StepUntilHome());
  EXPECT_TRUE(log.Contains("start"));
  EXPECT_NE(boot.engine().FindRoot("GameSupport"), nullptr);  // the services survive the load
  EXPECT_NE(DataContral::gameData->OfflineTime, 0);          // the offline clock stamped the time
}

TEST(Boot, ALaterStartSkipsConsentMeasuresTheAbsenceAndCatchesUpBacon) {
  testing_support::TempDir saves;
  {
    // The inner block ends the first boot, and with it writes its save, before the second one
    // reads the folder.
    Boot first(saves.str(), kMorning);
    first.Step();
    DataContral::CurrentWorld()->SetCurrency(CurrencyType::Coin, -20);  // 10 bacon left
    S0::OnPrivacyAnswer(true);
    EXPECT_TRUE(first.StepUntilHome());
  }
  // Created after the first boot has gone, so the lines checked below can only come from the
  // second.
  engine::LogCapture log;
  Boot second(saves.str(), kMorning.AddSeconds(1000));
  EXPECT_TRUE(second.StepUntilHome());
  // Both boots spend a moment waiting for the ad service, so the absence is about 1,000 s.
  EXPECT_NEAR(OfflineControl::Inst->OfflineTime, 1000.0f, 2.0f);
  bool logged = false;
  // Looks for a line in which a digit directly follows the seven letters of Offline, so
  // OfflineBack BaconNum:16 doesn't count. The length check keeps index 7 in range, and the cast
  // is needed because isdigit is undefined for negative char values.
  for (const auto& line : log.Lines()) logged |= line.text.rfind("Offline", 0) == 0 && line.text.size() > 7 && std::isdigit(static_cast<unsigned char>(line.text[7]));
  EXPECT_TRUE(logged);
  EXPECT_TRUE(log.Contains("OfflineBack BaconNum:16"));
  // The 10 left by the first boot plus the 16 from the log line make 26, so the catch-up is added
  // to the balance and added once.
  EXPECT_EQ(DataContral::CurrentWorld()->Info.Currency[0], 26);
}

TEST(Boot, RefusingConsentQuits) {
  testing_support::TempDir saves;
  Boot boot(saves.str(), kMorning);
  boot.Step();
  S0::OnPrivacyAnswer(false);
  EXPECT_TRUE(boot.engine().quitRequested());
  // The flag stays false, so a refusal is not remembered as consent.
  EXPECT_FALSE(DataContral::playerData->IsAgreePrivacy);
}

TEST(Boot, AMissingConfigurationStopsWithAClearMessage) {
  testing_support::TempDir saves, content;
  // The content folder gets the S0 scene and nothing else: the scene can load, but its start-up
  // finds no configuration.
  std::filesystem::create_directories(content.path() / "Scenes");
  std::filesystem::copy_file(std::filesystem::path(PANFLIP_CONTENT_DIR) / "Scenes" / "S0.json",
                             content.path() / "Scenes" / "S0.json");
  engine::LogCapture log;
  Boot boot(saves.str(), kMorning, content.str());
  boot.Step();
  EXPECT_EQ(S0::stage, S0::Stage::Failed);
  EXPECT_TRUE(boot.engine().quitRequested());
  bool reported = false;
  // Both phrases must stand in the same error line, so that the message names what is missing.
  for (const auto& line : log.Lines())
    reported |= line.level == engine::LogLevel::Error && line.text.find("cannot start") != std::string::npos &&
                line.text.find("GameConfigurations") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(Boot, AGarbageSaveIsSetAsideAndTheBackupsProgressIsKept) {
  testing_support::TempDir saves;
  {
    Boot first(saves.str(), kMorning);
    first.Step();
    S0::OnPrivacyAnswer(true);
    DataContral::CurrentWorld()->Info.CurrentLevel = 7;
    DataContral::SaveData();
    DataContral::FlushSaves();  // else the next save would supersede this one before it is written
    DataContral::CurrentWorld()->Info.CurrentLevel = 8;
    DataContral::SaveData();
  }  // the document holds level 8, its backup level 7
  std::ofstream(saves.path() / "PlayerInfo.json", std::ios::trunc) << "{\"WorldInfos\": [ {\"CurrentLe";
  Boot second(saves.str(), kMorning);
  second.Step(2);
  EXPECT_EQ(DataContral::CurrentWorld()->Info.CurrentLevel, 7);  // not the defaults' level 1
  EXPECT_TRUE(DataContral::playerData->IsAgreePrivacy);
  int corrupt = 0;
  for (const auto& f : std::filesystem::directory_iterator(saves.path()))
    corrupt += f.path().filename().string().find("PlayerInfo.json.corrupt") == 0;
  EXPECT_EQ(corrupt, 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(Boot, FastSceneLoadsHappenBehindTheMaskAndKeepOnlyTheLastCallback) {
  testing_support::TempDir saves;
  Boot boot(saves.str(), kMorning);
  boot.Step();
  S0::OnPrivacyAnswer(true);
  ASSERT_TRUE(boot.StepUntilHome());
  ASSERT_NE(UIRoot::Inst, nullptr);

  int firstCalls = 0;
  // Both calls come before the next frame, so the second one finds the first load still waiting.
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::Day, [&] { ++firstCalls; });
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::Day, nullptr);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_FALSE(SceneControl::SceneStartCB);  // replaced, not queued
  boot.Step();
  EXPECT_EQ(boot.engine().scenes().activeSceneName(), "MainScene");
  EXPECT_EQ(DataContral::CurrentWorld()->levelType, LevelType::Day);
  EXPECT_GT(UIRoot::Inst->MaskAlpha(), 0.9f);  // opaque over the load, then fading
  // With the frame before, 16 frames or about 0.27 s have passed and the mask is near half. After
  // 36 frames, or 0.6 s, it must be exactly 0.
  boot.Step(15);
  EXPECT_NEAR(UIRoot::Inst->MaskAlpha(), 0.5f, 0.1f);
  boot.Step(20);
  EXPECT_EQ(UIRoot::Inst->MaskAlpha(), 0.0f);
  // The mask belongs to UIRoot, so that object has to survive the scene change for the fade to go
  // on.
  EXPECT_NE(boot.engine().FindRoot("UIRoot"), nullptr);
}

}  // namespace
}  // namespace game
