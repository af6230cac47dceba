#pragma once
// A level of the real game content, headless at 60 frames per second on a manual clock: the
// game-state models over fresh records and the built tables, the services a level uses (tick
// service, sound service on a null device, the pools) and the level scene loaded for the mode
// the test picks. The panel hooks record what the level opens. A LevelRun is one whole game
// process; the fixture keeps one, and a test may build a second to compare runs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/InputEvent.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneComponents.h"
#include "game/audio/AudioControl.h"
#include "game/config/GameConfigurations.h"
#include "game/config/GameConfigurationsDecoder.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameRegistry.h"
#include "game/core/GameSupport.h"
#include "game/core/SceneControl.h"
#include "game/level/BaseHand.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelHooks.h"
#include "game/level/LevelRegistry.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/level/Pot.h"
#include "game/model/GameModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/WorldInfo.h"
#include "game/ui/badges/RedPointTree.h"
#include "tests/support/TempDir.h"

namespace game::level_testing {

inline std::shared_ptr<const GameConfigurations> BuiltTables() {
  static const ConfigLoadResult loaded =
      GameConfigurationsDecoder::LoadFile(std::string(PANFLIP_CONTENT_DIR) + "/ExcleData/GameConfigurations.bytes");
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  return loaded.tables;
}

class LevelRun {
 public:
  static constexpr double kFps = 60;

  LevelRun() {
    ResetStatics();
    engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .clockOnly = true});
    auto clock = std::make_unique<engine::ManualClock>(engine::DateTime::FromCivil(2026, 3, 14, 10, 0, 0), 8 * 3600);
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineDef{.clock = std::move(clock), .seed = 11, .contentDir = PANFLIP_CONTENT_DIR});
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, kFps, clock_);
    RegisterGameComponents(engine_->registry());
    engine::RegisterSceneComponents(engine_->registry());
    RegisterLevelComponents(engine_->registry());
    DataContral::SetSaveFolder(saves_.str());
    gameInfo.InitDefault();
    playerInfo.InitDefault();

    engine::GameObject::Create("GameSupport")->AddComponent<GameSupport>();
    engine::GameObject* audio = engine::GameObject::Create("AudioControl");
    audio->AddComponent<engine::AudioSourceComponent>()->SetLoop(true);
    audio->AddComponent<AudioControl>();
    engine_->resources().Instantiate("Pool/Pool_Sound");
    engine_->resources().Instantiate("Pool/Pool_OBJ");

    LevelHooks::OpenGamePanel = [this] { opened.push_back("GamePanel"); };
    LevelHooks::OpenInfoPanel = [this] { opened.push_back("InfoPanel"); };
    LevelHooks::OpenFinishPanel = [this] { opened.push_back("FinishPanel"); };
    LevelHooks::OpenBaconEmptyPanel = [this] { opened.push_back("BaconEmptyPanel"); };
    LevelHooks::OpenSkipPanel = [this] { opened.push_back("SkipPanel"); };
    LevelHooks::ShowSkipButton = [this] { opened.push_back("SkipBtn"); };
  }

  ~LevelRun() {
    driver_.reset();
    engine_.reset();
    DataContral::Player = nullptr;
    DataContral::Game = nullptr;
    DataContral::playerData = nullptr;
    DataContral::gameData = nullptr;
    player_.reset();
    game_.reset();
    DataContral::Reset();
    DataContral::SetSaveFolder("");
    ResetStatics();
    engine::AudioService::SetDefaults({});
  }
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Builds the models as the start-up does; change the records first to start from a state.
  void StartModels() {
    DataContral::SetExcleData(BuiltTables());
    DataContral::gameData = &gameInfo;
    game_ = std::make_unique<GameModel>(gameInfo);
    DataContral::Game = game_.get();
    DataContral::playerData = &playerInfo;
    player_ = std::make_unique<PlayerModel>(playerInfo);
    DataContral::Player = player_.get();
    player_->LaterInit();
  }

  // Loads the level scene for `mode` and runs its first frame (set-up, level card).
  void LoadLevel(LevelType mode = LevelType::Main) {
    if (!player_) StartModels();
    world().SetLevelType(mode);
    ASSERT_TRUE(engine_->scenes().LoadSceneNow("MainScene"));
    Step();
    ASSERT_NE(MainGameControl::Inst, nullptr);
  }
  // What closing the level card does.
  void CloseLevelCard() { MainGameControl::Inst->StartGame(); }

  void Step(int frames = 1) { driver_->Step(frames); }
  void RunFor(double seconds) { Step(static_cast<int>(std::lround(seconds * kFps))); }
  bool RunUntil(const std::function<bool()>& pred, double seconds) { return driver_->RunUntil(pred, seconds); }
  double Now() const { return static_cast<double>(engine_->time().frameCount) / kFps; }

  // The Space key plays the finger: it is held from the frame after Press to the frame after
  // Release.
  static void Key(bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    e.key = engine::Key::Space;
    engine::Input::Current().Inject(e);
  }
  static void Press() { Key(true); }
  static void Release() { Key(false); }
  // Press, hold for `seconds`, release (and the frame of the release).
  void Tap(double seconds) {
    Press();
    RunFor(seconds);
    Release();
    Step();
  }

  MainGameControl& control() { return *MainGameControl::Inst; }
  BaseHand& hand() { return *control().Hand; }
  Pot& pot() { return *control().pot; }
  // The piece hanging from (or last let go by) the hand.
  Meat* meat() { return hand().CurrrentMeat.Get(); }
  WorldModel& world() { return *player_->WorldModels.at(0); }
  WorldInfo& worldInfo() { return playerInfo.WorldInfos.at(0); }
  int bacon() { return static_cast<int>(world().GetCurrency(CurrencyType::Coin)); }
  int Opened(const std::string& panel) const {
    int n = 0;
    for (const std::string& o : opened) n += o == panel;
    return n;
  }
  engine::Engine& engine() { return *engine_; }
  AudioControl& audio() { return *AudioControl::inst; }

  GameInfo gameInfo;
  PlayerInfo playerInfo;
  std::vector<std::string> opened;

 private:
  static void ResetStatics() {
    DataContral::TestLv = -1;
    DataContral::TimeScale = 1;
    LevelHooks::Reset();
    SceneControl::SceneStartCB = nullptr;
    GameSupport::ResetListeners();
    EvtDispatcher::RemoveAllListener();
    RedPointTree::ResetInst();
  }

  testing_support::TempDir saves_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  std::unique_ptr<GameModel> game_;
  std::unique_ptr<PlayerModel> player_;
};

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture() : run_(std::make_unique<LevelRun>()) {}

  LevelRun& run() { return *run_; }

  std::unique_ptr<LevelRun> run_;
};

}  // namespace game::level_testing
