#pragma once
// The static hub through which the game reaches its data: the decoded configuration tables,
// the two save records, the models built over them, the game's flags, and the save and load
// operations. Everything it holds lives in the game's context, so it goes with the engine and
// each game starts from the defaults; the models go first of all, while the event listeners
// they leave are still there. Records are loaded once at start; the models change them in
// place and saving writes them as they stand.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/core/GameContext.h"

namespace game {

struct GameConfigurations;
struct GameInfo;
struct PlayerInfo;
class GameModel;
class PlayerModel;
class WorldModel;
class SkinModel;
class RecordStore;
struct ResourcesConfig;

class DataContral {
 public:
  // The decoded configuration. Valid after LoadData (or SetExcleData in tests).
  static const GameConfigurations& ExcleData();
  static bool HasExcleData();
  static void SetExcleData(std::shared_ptr<const GameConfigurations> tables);

  // The loaded records and their models; null before LoadData. A simulation or a test may point
  // them at records and models of its own.
  static inline ContextPtr<GameInfo> gameData;
  static inline ContextPtr<PlayerInfo> playerData;
  static inline ContextPtr<GameModel> Game;
  static inline ContextPtr<PlayerModel> Player;

  // The shared art table; null when "Config/ResourcesConfig" could not be read.
  static const ResourcesConfig* Config();

  static WorldModel* CurrentWorld();  // Player->WorldModels[0]
  static int CurrentLevel();          // CurrentWorld()->Info.CurrentLevel
  static SkinModel* Skin();           // CurrentWorld()->Skin

  static inline ContextValue<struct DebugFlag, bool, false> IsDebug;
  static inline ContextValue<struct ShowClockFlag, bool, true> IsShowClock;
  // The game speed to restore after a full-screen advertisement; starts at 1 (written as an
  // integer: clang 14 takes no floating-point template arguments).
  static inline ContextValue<struct WantedTimeScale, float, 1> TimeScale;
  // Developer override of the map of main levels; −1 = none.
  static inline ContextValue<struct TestLevel, int, -1> TestLv;

  // Where the records live; empty = the platform default. Set before LoadData.
  static void SetSaveFolder(std::string folder);
  // Where the records live when no folder is set: the game's folder by the XDG rules,
  // $XDG_DATA_HOME/panflip or ~/.local/share/panflip. The installed game and a build-folder run
  // share it.
  static std::filesystem::path DefaultSaveFolder();
  static RecordStore& Store();

  // Decodes the configuration, loads both records (with their defaults merged in), builds the
  // models and calls InitFinishCB. Returns false, with the reason in `error`, when the
  // configuration cannot be used; the callback is not called then.
  static bool LoadData(const std::function<void()>& InitFinishCB, std::string* error = nullptr);
  // Writes PlayerInfo, then GameInfo, whichever is loaded. The records are serialised at once;
  // the disk is left to the save writer's thread.
  static void SaveData();
  // Waits for the save writer. True when the newest version of every record is on disk.
  static bool FlushSaves();
  // Saves that failed to reach the disk since the store was opened (each one is logged).
  static std::uint64_t SaveFailures();
  // Developer reset: fresh default records, saved at once; the running models keep theirs.
  static void CleanData();
  // Drops every record, model and table (tests, and a restart of the boot scene).
  static void Reset();
};

}  // namespace game
