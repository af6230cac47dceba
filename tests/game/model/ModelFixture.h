#pragma once
// The game-state models built the way the game builds them at start-up (game model, then player
// model with its world, then the late initialisation), over records the fixture owns and the
// built configuration tables (or tables a test supplies). Everything is torn down after each
// test: the data hub, the listeners and the badge tree.

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/config/GameConfigurations.h"
#include "game/config/GameConfigurationsDecoder.h"
#include "game/core/EvtDispatcher.h"
#include "game/model/GameModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/SkinModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/ui/badges/RedPointTree.h"
#include "tests/support/EngineFixture.h"

namespace game::model_testing {

// The tables the build writes into the content folder, decoded once for the whole run.
inline std::shared_ptr<const GameConfigurations> BuiltTables() {
  static const ConfigLoadResult loaded =
      GameConfigurationsDecoder::LoadFile(std::string(PANFLIP_CONTENT_DIR) + "/ExcleData/GameConfigurations.bytes");
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  return loaded.tables;
}

// Every payload an event was raised with, in order.
struct EventLog {
  explicit EventLog(Events evt) : evt(evt) { EvtDispatcher::AddListener(evt, this, &EventLog::On); }
  ~EventLog() { EvtDispatcher::RemoveListener(evt, this, &EventLog::On); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void On(const EvtArgs& args) { calls.push_back(args); }
  template <class T>
  T Arg(size_t call, size_t index) const {
    return std::any_cast<T>(calls.at(call).at(index));
  }

  Events evt;
  std::vector<EvtArgs> calls;
};

class ModelFixture : public testing_support::EngineFixture {
 protected:
  ModelFixture() {
    gameInfo.InitDefault();
    playerInfo.InitDefault();
    // Saves (AddLevel saves) go to a folder of this test's own, never the player's.
    std::string pattern = (std::filesystem::temp_directory_path() / "panflip-models-XXXXXX").string();
    if (mkdtemp(pattern.data())) saveFolder = pattern;
    EXPECT_FALSE(saveFolder.empty());
    DataContral::SetSaveFolder(saveFolder.string());
  }

  ~ModelFixture() override {
    DestroyModels();
    game::ResetGameState();
    std::error_code ignored;
    std::filesystem::remove_all(saveFolder, ignored);
  }

  // Builds the models over `gameInfo` and `playerInfo` as the start-up does. Change the records
  // or the tables before calling it to start from a stored state.
  void Start(std::shared_ptr<const GameConfigurations> tables = BuiltTables()) {
    DestroyModels();
    DataContral::SetExcleData(std::move(tables));
    DataContral::gameData = &gameInfo;
    game = std::make_unique<GameModel>(gameInfo);
    DataContral::Game = game.get();
    DataContral::playerData = &playerInfo;
    player = std::make_unique<PlayerModel>(playerInfo);
    DataContral::Player = player.get();
    player->LaterInit();
  }

  // The models go, the records stay: the next Start is the next launch of the game.
  void DestroyModels() {
    DataContral::Player = nullptr;
    DataContral::Game = nullptr;
    DataContral::playerData = nullptr;
    DataContral::gameData = nullptr;
    player.reset();
    game.reset();
  }

  WorldModel& world() { return *player->WorldModels.at(0); }
  WorldInfo& worldInfo() { return playerInfo.WorldInfos.at(0); }
  SkinModel& skins() { return *world().Skin; }
  int bacon() { return static_cast<int>(world().GetCurrency(CurrencyType::Coin)); }

  void Tick(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) EvtDispatcher::Trigger(Events::OnTimeChange);
  }
  void ComeBackAfter(float seconds) { EvtDispatcher::Trigger(Events::OnOfflineBack, {std::any(seconds)}); }
  void SetDate(int year, int month, int day, int hour = 12) {
    clock_->SetLocalNow(engine::DateTime::FromCivil(year, month, day, hour));
  }

  std::filesystem::path saveFolder;
  GameInfo gameInfo;
  PlayerInfo playerInfo;
  std::unique_ptr<GameModel> game;
  std::unique_ptr<PlayerModel> player;
};

}  // namespace game::model_testing
