#include "sim/LevelSim.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/InputEvent.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneComponents.h"
#include "game/GameRegistry.h"
#include "game/GameState.h"
#include "game/audio/AudioControl.h"
#include "game/config/GameConfigurations.h"
#include "game/config/GameConfigurationsDecoder.h"
#include "game/core/GameSupport.h"
#include "game/level/BaseHand.h"
#include "game/level/LevelRegistry.h"
#include "game/level/LevelScreens.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/level/Pot.h"
#include "game/model/GameModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/WorldInfo.h"

namespace sim {

using game::DataContral;

std::shared_ptr<const game::GameConfigurations> BuiltTables(const std::string& contentDir, std::string* error) {
  // The lock is held during decoding too, so two threads asking for the same folder decode it
  // once. A failed load is cached like a good one: later calls get the same null tables and error.
  static std::mutex mutex;
  static std::map<std::string, game::ConfigLoadResult> loaded;
  std::lock_guard lock(mutex);
  auto it = loaded.find(contentDir);
  if (it == loaded.end())
    it = loaded.emplace(contentDir, game::GameConfigurationsDecoder::LoadFile(contentDir + "/ExcleData/GameConfigurations.bytes"))
             .first;
  if (!it->second.ok() && error) *error = it->second.error;
  return it->second.tables;
}

namespace {

// The level's screens of a simulated run: each notes its panel's name in `opened`, in order.
class NotedScreens final : public game::LevelScreens {
 public:
  explicit NotedScreens(std::vector<std::string>& opened) : opened_(opened) {}
  void OpenGamePanel() override { opened_.emplace_back("GamePanel"); }
  void OpenInfoPanel() override { opened_.emplace_back("InfoPanel"); }
  void OpenFinishPanel() override { opened_.emplace_back("FinishPanel"); }
  void OpenBaconEmptyPanel() override { opened_.emplace_back("BaconEmptyPanel"); }
  void OpenSkipPanel() override { opened_.emplace_back("SkipPanel"); }
  void ShowSkipButton() override { opened_.emplace_back("SkipBtn"); }

 private:
  std::vector<std::string>& opened_;
};

// A fresh folder for the run's saves: the level writes its records as the game would.
std::string MakeSaveDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "panflip-sim-XXXXXX").string();
  // mkdtemp replaces the X's inside `pattern` itself, so the string names the new folder
  // afterwards.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// The key the simulation presses with; it presses like the finger, as Space does in the game.
constexpr engine::Key kFingerKey = engine::Key::Space;

void Key(bool down) {
  engine::InputEvent e;
  e.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
  e.key = kFingerKey;
  engine::Input::Current().Inject(e);
}

}  // namespace

LevelSim::LevelSim(LevelSimOptions options) : options_(std::move(options)), saveDir_(MakeSaveDir()) {
  game::ResetGameState();
  engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .clockOnly = true});
  auto clock = std::make_unique<engine::ManualClock>(options_.start, options_.utcOffsetSeconds);
  clock_ = clock.get();
  engine_ = std::make_unique<engine::Engine>(
      engine::EngineDef{.clock = std::move(clock), .seed = options_.seed, .contentDir = options_.contentDir});
  engine_->Subsystem<engine::InputSystem>().input().SetFingerKeys({kFingerKey});
  driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, kFps, clock_);
  game::RegisterGameComponents(engine_->registry());
  engine::RegisterSceneComponents(engine_->registry());
  game::RegisterLevelComponents(engine_->registry());
  DataContral::SetSaveFolder(saveDir_);
  gameInfo.InitDefault();
  playerInfo.InitDefault();

  engine::GameObject::Create("GameSupport")->AddComponent<game::GameSupport>();
  engine::GameObject* audio = engine::GameObject::Create("AudioControl");
  audio->AddComponent<engine::AudioSourceComponent>()->SetLoop(true);
  audio->AddComponent<game::AudioControl>();
  engine_->resources().Instantiate("Pool/Pool_Sound");
  engine_->resources().Instantiate("Pool/Pool_OBJ");

  // The screens are not part of a simulated level: each only notes that it was asked for.
  game::LevelScreens::Install(std::make_unique<NotedScreens>(opened));
}

LevelSim::~LevelSim() {
  driver_.reset();
  // The engine takes its game context with it: the listeners and DataContral's pointers to the
  // models below, which are left with nothing to unsubscribe from.
  engine_.reset();
  player_.reset();
  game_.reset();
  game::ResetGameState();
  engine::AudioService::SetDefaults({});
  if (!saveDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }
}

bool LevelSim::StartModels(std::string* error) {
  std::shared_ptr<const game::GameConfigurations> tables = BuiltTables(options_.contentDir, error);
  if (!tables) return false;
  // The tables are in place before either model is built, and each model is published in
  // DataContral right after its construction. LaterInit runs last, when tables, records and both
  // models can be reached there.
  DataContral::SetExcleData(std::move(tables));
  DataContral::gameData = &gameInfo;
  game_ = std::make_unique<game::GameModel>(gameInfo);
  DataContral::Game = game_.get();
  DataContral::playerData = &playerInfo;
  player_ = std::make_unique<game::PlayerModel>(playerInfo);
  DataContral::Player = player_.get();
  player_->LaterInit();
  return true;
}

bool LevelSim::LoadLevel(game::LevelType mode, std::string* error) {
  // player_ doubles as the sign that the models exist, so a caller that has run StartModels itself
  // keeps its models and changed records.
  if (!player_ && !StartModels(error)) return false;
  world().SetLevelType(mode);
  if (!engine_->scenes().LoadSceneNow("MainScene")) {
    if (error) *error = "the level scene \"MainScene\" cannot be loaded";
    return false;
  }
  // The controller is looked for after one frame has run, since the scene's set-up happens in that
  // frame.
  Step();
  if (!game::MainGameControl::Inst) {
    if (error) *error = "the level scene has no level controller";
    return false;
  }
  return true;
}

void LevelSim::CloseLevelCard() { game::MainGameControl::Inst->StartGame(); }

void LevelSim::Step(int frames) { driver_->Step(frames); }
// Rounds to the nearest frame: 0.5 s runs 30 frames, and less than half a frame runs none.
void LevelSim::RunFor(double seconds) { Step(static_cast<int>(std::lround(seconds * kFps))); }
bool LevelSim::RunUntil(const std::function<bool()>& pred, double seconds) { return driver_->RunUntil(pred, seconds); }
double LevelSim::Now() const { return static_cast<double>(engine_->time().frameCount) / kFps; }

void LevelSim::Press() { Key(true); }
void LevelSim::Release() { Key(false); }

// A tap of 0.1 s runs six frames with the key down and a seventh that takes in the release.
void LevelSim::Tap(double seconds) {
  Press();
  RunFor(seconds);
  Release();
  Step();
}

game::MainGameControl& LevelSim::control() { return *game::MainGameControl::Inst; }
game::BaseHand& LevelSim::hand() { return *control().Hand; }
game::Pot& LevelSim::pot() { return *control().pot; }
game::Meat* LevelSim::meat() { return hand().CurrrentMeat.Get(); }
game::WorldModel& LevelSim::world() { return *player_->WorldModels.at(0); }
game::WorldInfo& LevelSim::worldInfo() { return playerInfo.WorldInfos.at(0); }
int LevelSim::bacon() { return static_cast<int>(world().GetCurrency(game::CurrencyType::Coin)); }
game::AudioControl& LevelSim::audio() { return *game::AudioControl::inst; }

int LevelSim::Opened(const std::string& panel) const {
  int n = 0;
  for (const std::string& o : opened) n += o == panel;
  return n;
}

}  // namespace sim
