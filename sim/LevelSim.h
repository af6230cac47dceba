#pragma once
// One level of the real game content played headless at 60 frames per second on a manual
// clock: the game-state models over fresh records and the built tables, the services a level
// uses (tick service, sound service on a null device, the pools) and the level scene loaded for
// the chosen mode. The panel hooks only record what the level opens, so nothing waits for a
// screen. A LevelSim is one whole game process (the game keeps its state in statics): build one
// at a time per process, one after the other.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "game/core/LevelType.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"

namespace engine {
class HeadlessDriver;
class ManualClock;
}  // namespace engine

namespace game {
class AudioControl;
class BaseHand;
struct GameConfigurations;
class GameModel;
class MainGameControl;
class Meat;
class PlayerModel;
class Pot;
class WorldModel;
struct WorldInfo;
}  // namespace game

namespace sim {

// The configuration tables of a built content folder, decoded once per process and folder.
// Null with `error` set when the file is missing or broken.
std::shared_ptr<const game::GameConfigurations> BuiltTables(const std::string& contentDir, std::string* error = nullptr);

struct LevelSimOptions {
  std::string contentDir;  // a built content folder (the build's PANFLIP_CONTENT_DIR)
  uint64_t seed = 11;
  // The fake local clock's start and its offset from UTC.
  engine::DateTime start = engine::DateTime::FromCivil(2026, 3, 14, 10, 0, 0);
  int utcOffsetSeconds = 8 * 3600;
};

class LevelSim {
 public:
  static constexpr double kFps = 60;

  explicit LevelSim(LevelSimOptions options);
  virtual ~LevelSim();
  LevelSim(const LevelSim&) = delete;
  LevelSim& operator=(const LevelSim&) = delete;

  // Builds the models as the start-up does; change the records first to start from a state.
  // False with `error` set when the tables cannot be loaded.
  bool StartModels(std::string* error = nullptr);
  // Loads the level scene for `mode` and runs its first frame (set-up, level card). Starts the
  // models first if that has not been done. False with `error` set when there is no level.
  bool LoadLevel(game::LevelType mode = game::LevelType::Main, std::string* error = nullptr);
  // What closing the level card does.
  void CloseLevelCard();

  void Step(int frames = 1);
  void RunFor(double seconds);
  bool RunUntil(const std::function<bool()>& pred, double seconds);
  // Seconds of frames run since the process began.
  double Now() const;

  // The Space key plays the finger: it is held from the frame after Press to the frame after
  // Release.
  static void Press();
  static void Release();
  // Press, hold for `seconds`, release (and the frame of the release).
  void Tap(double seconds);

  game::MainGameControl& control();
  game::BaseHand& hand();
  game::Pot& pot();
  // The piece hanging from (or last let go by) the hand.
  game::Meat* meat();
  game::WorldModel& world();
  game::WorldInfo& worldInfo();
  int bacon();
  // How many times the level asked to open `panel` ("FinishPanel", "SkipBtn", ...).
  int Opened(const std::string& panel) const;
  bool Won() const { return Opened("FinishPanel") > 0; }
  engine::Engine& engine() { return *engine_; }
  game::AudioControl& audio();
  const LevelSimOptions& options() const { return options_; }

  game::GameInfo gameInfo;
  game::PlayerInfo playerInfo;
  std::vector<std::string> opened;

 private:
  static void ResetStatics();

  LevelSimOptions options_;
  std::string saveDir_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  std::unique_ptr<game::GameModel> game_;
  std::unique_ptr<game::PlayerModel> player_;
};

}  // namespace sim
