#pragma once
// The JSON picture of a running game that end-to-end tests compare:
//   {
//     "scene": "MainScene",
//     "panels": [ {"name": "MainPanel", "shown": true}, ... ],   // in stack order
//     "records": { "GameInfo": {...}, "PlayerInfo": {...} },     // as they would be saved
//     "level": { "mode": "Main", "currentLevel": 3, ... },        // the level being played
//     "log": [ {"level": "info", "text": "start"}, ... ]
//   }

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class LogCapture;
}  // namespace engine

namespace app {

nlohmann::json MakeStateDump(engine::Engine& engine, const engine::LogCapture& log);
bool WriteStateDump(const std::string& file, engine::Engine& engine, const engine::LogCapture& log);

}  // namespace app
