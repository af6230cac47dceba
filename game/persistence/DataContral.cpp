#include "game/persistence/DataContral.h"

#include <optional>

#include "engine/core/BootProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveWriter.h"
#include "game/config/GameConfigurations.h"
#include "game/config/GameConfigurationsDecoder.h"
#include "game/model/GameModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/persistence/ResourcesConfig.h"

namespace game {
namespace {

// Everything the hub owns, one per game context. DataContral's record and model pointers point
// into here (unless a simulation or a test set them to its own).
struct Hub {
  // The models unsubscribe from the dispatcher as they go: before every other value.
  static constexpr ContextTeardown kTeardown = ContextTeardown::First;

  std::shared_ptr<const GameConfigurations> tables;
  std::optional<ResourcesConfig> config;
  std::string saveFolder;
  std::unique_ptr<engine::SaveStore> saveStore;
  std::unique_ptr<engine::SaveWriter> saveWriter;  // after the store: finishes its writes first
  std::unique_ptr<RecordStore> records;
  std::unique_ptr<GameInfo> gameData;
  std::unique_ptr<PlayerInfo> playerData;
  std::unique_ptr<GameModel> game;
  std::unique_ptr<PlayerModel> player;
  // Records replaced by CleanData: the running models still point at them.
  std::vector<std::unique_ptr<GameInfo>> retiredGame;
  std::vector<std::unique_ptr<PlayerInfo>> retiredPlayer;

  Hub() = default;
  Hub(const Hub&) = delete;
  Hub& operator=(const Hub&) = delete;
  // Nothing reads a model once it is going, then the models go before the records they hold;
  // the save writer finishes what was handed to it.
  ~Hub() {
    if (DataContral::Player == player.get()) DataContral::Player = nullptr;
    if (DataContral::Game == game.get()) DataContral::Game = nullptr;
    if (DataContral::playerData == playerData.get()) DataContral::playerData = nullptr;
    if (DataContral::gameData == gameData.get()) DataContral::gameData = nullptr;
    player.reset();
    game.reset();
  }
};

Hub& TheHub() { return GameContext::Get().Slot<Hub>(); }

constexpr const char* kConfigResource = "ExcleData/GameConfigurations";

}  // namespace

// Before loading, callers get an empty table set instead of a null dereference; HasExcleData tells
// the two apart. Don't keep the reference across SetExcleData, LoadData or Reset, which release
// the hub's share of the tables.
const GameConfigurations& DataContral::ExcleData() {
  static const GameConfigurations empty;
  return TheHub().tables ? *TheHub().tables : empty;
}

bool DataContral::HasExcleData() { return TheHub().tables != nullptr; }

void DataContral::SetExcleData(std::shared_ptr<const GameConfigurations> tables) { TheHub().tables = std::move(tables); }

void DataContral::SetSaveFolder(std::string folder) {
  Hub& hub = TheHub();
  hub.saveFolder = std::move(folder);
  hub.records.reset();
  hub.saveWriter.reset();
  hub.saveStore.reset();
}

std::filesystem::path DataContral::DefaultSaveFolder() { return engine::SaveStore::DefaultFolder("panflip"); }

RecordStore& DataContral::Store() {
  Hub& hub = TheHub();
  if (!hub.records) {
    hub.saveStore = std::make_unique<engine::SaveStore>(hub.saveFolder.empty() ? DefaultSaveFolder()
                                                                               : std::filesystem::path(hub.saveFolder));
    hub.saveWriter = std::make_unique<engine::SaveWriter>(*hub.saveStore);
    hub.records = std::make_unique<RecordStore>(*hub.saveStore, hub.saveWriter.get());
  }
  return *hub.records;
}

const ResourcesConfig* DataContral::Config() { return TheHub().config ? &*TheHub().config : nullptr; }

WorldModel* DataContral::CurrentWorld() {
  if (!Player || Player->WorldModels.empty()) return nullptr;
  return Player->WorldModels.front().get();
}

// 0 is also the answer when no world is loaded; check CurrentWorld() where the difference matters.
int DataContral::CurrentLevel() {
  WorldModel* world = CurrentWorld();
  return world ? world->Info.CurrentLevel : 0;
}

SkinModel* DataContral::Skin() {
  WorldModel* world = CurrentWorld();
  return world ? world->Skin.get() : nullptr;
}

bool DataContral::LoadData(const std::function<void()>& InitFinishCB, std::string* error) {
  Hub& hub = TheHub();
  engine::Resources& resources = engine::Engine::Current().resources();
  hub.config = ResourcesConfig::Load(resources);

  // The configuration tables. Without them nothing can run, so a missing or broken file stops
  // here with its reason instead of leaving the caller waiting for a callback that never comes.
  engine::BootProfile::Phase decode("decode");
  const auto file = resources.Find(kConfigResource, engine::ResourceKind::Bytes);
  // A missing file becomes the same kind of failed result as a decoding error, so the one check
  // below handles both. On that path the art table has already been replaced, while tables,
  // records and models stay as they were.
  ConfigLoadResult config =
      file ? GameConfigurationsDecoder::LoadFile(*file)
           : ConfigLoadResult{nullptr, std::string(kConfigResource) + ".bytes: the configuration file is missing from " +
                                           resources.contentDir().string()};
  decode.End();
  if (!config) {
    engine::Log::Error(config.error);
    if (error) *error = config.error;
    return false;
  }
  hub.tables = std::move(config.tables);

  // The records, merged into their defaults; unreadable documents are set aside by the store.
  engine::BootProfile::Phase saves("saves");
  hub.gameData = std::make_unique<GameInfo>(Store().Load<GameInfo>());
  gameData = hub.gameData.get();
  hub.game = std::make_unique<GameModel>(*gameData);
  Game = hub.game.get();

  hub.playerData = std::make_unique<PlayerInfo>(Store().Load<PlayerInfo>());
  playerData = hub.playerData.get();
  hub.player = std::make_unique<PlayerModel>(*playerData);
  Player = hub.player.get();

  // Runs after both models exist and all four static pointers are set, so code it reaches can use
  // the hub.
  Player->LaterInit();
  saves.End();
  if (InitFinishCB) InitFinishCB();
  return true;
}

void DataContral::SaveData() {
  if (playerData) Store().Save(*playerData);
  if (gameData) Store().Save(*gameData);
}

bool DataContral::FlushSaves() { return !TheHub().records || TheHub().records->Flush(); }

std::uint64_t DataContral::SaveFailures() {
  const Hub& hub = TheHub();
  return hub.saveWriter ? hub.saveWriter->Failures() : 0;
}

void DataContral::CleanData() {
  Hub& hub = TheHub();
  // The models keep the records they were built on; the fresh ones take effect at the next
  // start. The old records stay alive for them.
  if (hub.gameData) hub.retiredGame.push_back(std::move(hub.gameData));
  if (hub.playerData) hub.retiredPlayer.push_back(std::move(hub.playerData));
  hub.gameData = std::make_unique<GameInfo>();
  // The member initialisers are not the defaults: Day is 0 after construction and −1 after
  // InitDefault, and a player's WorldInfos goes from empty to one world.
  hub.gameData->InitDefault();
  hub.playerData = std::make_unique<PlayerInfo>();
  hub.playerData->InitDefault();
  // SaveData writes through these pointers, so from here on it stores the fresh records. What the
  // running models change goes into the retired ones and is not saved.
  gameData = hub.gameData.get();
  playerData = hub.playerData.get();
  SaveData();
}

void DataContral::Reset() {
  Hub& hub = TheHub();
  FlushSaves();
  Player = nullptr;
  Game = nullptr;
  playerData = nullptr;
  gameData = nullptr;
  hub.player.reset();
  hub.game.reset();
  hub.playerData.reset();
  hub.gameData.reset();
  hub.retiredGame.clear();
  hub.retiredPlayer.clear();
  hub.tables.reset();
  hub.config.reset();
  IsDebug = false;
  IsShowClock = true;
  TimeScale = 1;
  TestLv = -1;
}

}  // namespace game
