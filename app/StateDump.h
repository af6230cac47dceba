#pragma once
// The JSON picture of a running game that end-to-end tests compare:
//   {
//     "scene": "MainScene",
//     "panels": [                                                // in stack order
//       {"name": "MainPanel", "shown": true,
//        "buttons": {"Root/Middle/Start": true, ...}},           // the visible buttons by path,
//       ... ],                                                   // and whether they take presses
//     "records": { "GameInfo": {...}, "PlayerInfo": {...} },     // as they would be saved
//     "level": {                                                 // the level being played
//       "mode": "Main" | "Day" | "King",
//       "map": 1,               // the map id played; 0 when the level has no map
//       "UseBaconNum": 1,       // pieces let go in this level
//       "GameTime": 8,          // whole seconds since the level started
//       "piecesLost": 0,        // pieces judged lost in this level
//       "started": true,        // input is live
//       "won": false,           // the meat came to rest off the pan
//       "holding": false,       // a press that began off the UI is held
//       "panUp": false,         // the pan is lifted
//       "meatSprite": "Sprite/meat_01",  // what the piece at the hand is drawn with; null without one
//       "currentLevel": 3, "maxLevel": 3  // the world's main-level progress
//     },
//     "events": [ {"name": "adsuccess", "params": {"placement": "baconbox"}}, ... ],
//     "log": [ {"level": "info", "text": "start"}, ... ]
//   }
// Without a level scene every field of "level" but currentLevel and maxLevel is null; without
// loaded records "level" itself is null. "events" are the analytics events sent in this run.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/ads/SDKChannels.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {
class MainGameControl;
}  // namespace game

namespace app {

// What a run records for its dump beyond the engine's state: every log line and every
// analytics event. Create one before the engine so that the boot is recorded too, and hand its
// channels to the game once the engine exists (game::SDKManager::Channels = &record.channels()).
class RunRecorder {
 public:
  RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  const engine::LogCapture& log() const { return log_; }
  const nlohmann::json& events() const { return events_; }
  // Where the game's analytics events go: into events().
  game::SDKChannels& channels() { return channels_; }

  // Call after every frame: notes which map a newly set-up level loaded. The level table's
  // answer changes as soon as a won level advances the world, so it is read once, at set-up.
  void ObserveLevel();
  // The map of the running level; 0 when none runs or it has no map.
  int levelMap() const;

 private:
  engine::LogCapture log_;
  nlohmann::json events_ = nlohmann::json::array();
  game::SDKChannels channels_;
  engine::Ref<game::MainGameControl> level_;
  int levelMap_ = 0;
};

nlohmann::json MakeStateDump(engine::Engine& engine, RunRecorder& record);
bool WriteStateDump(const std::string& file, engine::Engine& engine, RunRecorder& record);

}  // namespace app
