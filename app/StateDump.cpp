#include "app/StateDump.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/LevelType.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/WorldInfo.h"
#include "game/ui/core/UIRoot.h"

namespace app {
namespace {

const char* LevelTypeName(game::LevelType t) {
  switch (t) {
    case game::LevelType::Main: return "Main";
    case game::LevelType::Day: return "Day";
    case game::LevelType::King: return "King";
  }
  return "?";
}

}  // namespace

nlohmann::json MakeStateDump(engine::Engine& engine, const engine::LogCapture& log) {
  using nlohmann::json;
  json dump;
  dump["scene"] = engine.scenes().activeSceneName();

  json panels = json::array();
  if (game::UIRoot::Inst)
    for (const auto& [name, shown] : game::UIRoot::Inst->OpenPanelNames()) panels.push_back({{"name", name}, {"shown", shown}});
  dump["panels"] = panels;

  json records = json::object();
  if (game::DataContral::gameData) records["GameInfo"] = game::DataContral::gameData->ToJson();
  if (game::DataContral::playerData) records["PlayerInfo"] = game::DataContral::playerData->ToJson();
  dump["records"] = records;

  json level = nullptr;
  if (game::WorldModel* world = game::DataContral::CurrentWorld()) {
    level = {{"mode", LevelTypeName(world->levelType)},
             {"currentLevel", world->Info.CurrentLevel},
             {"maxLevel", world->Info.MaxLevel}};
  }
  dump["level"] = level;

  json lines = json::array();
  for (const engine::LogLine& l : log.Lines()) lines.push_back({{"level", engine::ToString(l.level)}, {"text", l.text}});
  dump["log"] = lines;
  return dump;
}

bool WriteStateDump(const std::string& file, engine::Engine& engine, const engine::LogCapture& log) {
  std::ofstream out(file, std::ios::trunc);
  if (!out) return false;
  out << MakeStateDump(engine, log).dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace app
