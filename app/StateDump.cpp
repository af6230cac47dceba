#include "app/StateDump.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/StripRenderer.h"
#include "engine/ui/Button.h"
#include "game/config/GameConfigurations.h"
#include "game/core/LevelType.h"
#include "game/level/BaseHand.h"
#include "game/level/BaseMap.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/level/Pot.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/WorldInfo.h"
#include "game/ui/core/BasePanel.h"
#include "game/ui/core/UIRoot.h"

namespace app {
namespace {

const char* LevelTypeName(game::LevelType t) {
  switch (t) {
    case game::LevelType::Main: return "Main";
    case game::LevelType::Day: return "Day";
    case game::LevelType::King: return "King";
  }
  // Reached for a value outside the enumerators; the switch has no default, so compilers can warn
  // when a new level type is added.
  return "?";
}

// The map the level being set up loads, chosen as its controller chooses it.
int ChosenMap(const game::WorldModel& world) {
  // A result of 0 means that no map is known, for instance when the day or king data is absent.
  // ObserveLevel relies on this and asks again on its next call.
  switch (world.levelType) {
    case game::LevelType::Main: return game::MainGameControl::MainMapID();
    case game::LevelType::Day: return world.CurrentDayData ? world.CurrentDayData->MapID : 0;
    case game::LevelType::King: return world.CurrentKingData ? world.CurrentKingData->MapID : 0;
  }
  return 0;
}

// Every button of a panel the player could see, by its path under the panel, and whether it
// takes presses.
void CollectButtons(const engine::GameObject& object, const std::string& path, nlohmann::json& out) {
  for (int i = 0; i < object.childCount(); ++i) {
    const engine::GameObject* child = object.GetChild(i);
    // An inactive child cuts off its whole subtree.
    if (!child || !child->activeInHierarchy()) continue;
    // The panel's own name is not part of the path: a button Start under Root is listed as
    // "Root/Start".
    const std::string childPath = path.empty() ? child->name() : path + "/" + child->name();
    // The search goes on below a button, so nested buttons are listed too. Siblings of the same
    // name share one path, where the later value replaces the earlier.
    if (const auto* button = child->GetComponent<engine::Button>()) out[childPath] = button->IsInteractable();
    CollectButtons(*child, childPath, out);
  }
}

nlohmann::json LevelState(const game::WorldModel& world, int map) {
  using nlohmann::json;
  // The keys are laid out up front, so a reader finds the same set with or without a running
  // level. currentLevel and maxLevel come from the world and are filled in either case.
  json level = {{"mode", nullptr},       {"map", nullptr},     {"UseBaconNum", nullptr}, {"GameTime", nullptr},
                {"piecesLost", nullptr}, {"started", nullptr}, {"won", nullptr},         {"holding", nullptr},
                {"panUp", nullptr},      {"meatSprite", nullptr},
                {"currentLevel", world.Info.CurrentLevel}, {"maxLevel", world.Info.MaxLevel}};
  game::MainGameControl* control = game::MainGameControl::Inst;
  if (!control) return level;
  level["mode"] = LevelTypeName(world.levelType);
  level["map"] = map;
  level["UseBaconNum"] = control->UseBaconNum;
  level["GameTime"] = control->GameTime;
  level["piecesLost"] = control->LostMeatNum;
  level["started"] = control->IsStartGame;
  level["won"] = control->IsFinished();
  level["holding"] = control->IsHoldOn;
  if (const game::Pot* pan = control->pot.Get()) level["panUp"] = pan->IsUp;
  // The hand, its meat or the strip renderer may be absent; meatSprite then stays null.
  if (game::BaseHand* hand = control->Hand.Get())
    if (game::Meat* meat = hand->CurrrentMeat.Get())
      if (auto* strip = meat->gameObject().GetComponent<engine::StripRenderer>()) level["meatSprite"] = strip->sprite();
  return level;
}

}  // namespace

RunRecorder::RunRecorder() {
  channels_.AnalyticsSink = [this](const std::string& name, const game::SDKChannels::TextParams& params) {
    events_.push_back({{"name", name}, {"params", params}});
  };
}

// A changed controller means another level, so the remembered map is dropped. The new one is
// looked up once the controller has its Map and a current world exists. If that gives 7, later
// calls keep 7 until the controller changes, even if the world data has moved on by then.
void RunRecorder::ObserveLevel() {
  game::MainGameControl* control = game::MainGameControl::Inst;
  if (control != level_.Get()) {
    level_ = control;
    levelMap_ = 0;
  }
  if (control && levelMap_ == 0 && control->Map)
    if (const game::WorldModel* world = game::DataContral::CurrentWorld()) levelMap_ = ChosenMap(*world);
}

int RunRecorder::levelMap() const { return level_ ? levelMap_ : 0; }

nlohmann::json MakeStateDump(engine::Engine& engine, RunRecorder& record) {
  // Has to come before the level part below, which reads levelMap().
  record.ObserveLevel();
  using nlohmann::json;
  json dump;
  dump["scene"] = engine.scenes().activeSceneName();

  json panels = json::array();
  if (game::UIRoot::Inst) {
    for (const auto& [name, shown] : game::UIRoot::Inst->OpenPanelNames()) {
      json buttons = json::object();
      const game::BasePanel* panel = game::UIRoot::Inst->GetPanel(name);
      // A panel that is missing or inactive is still listed, with an empty set of buttons.
      if (panel && panel->gameObject().activeInHierarchy()) CollectButtons(panel->gameObject(), "", buttons);
      panels.push_back({{"name", name}, {"shown", shown}, {"buttons", buttons}});
    }
  }
  dump["panels"] = panels;

  json records = json::object();
  // A record that is not loaded leaves its key out, while "records" itself is present in any case.
  if (game::DataContral::gameData) records["GameInfo"] = game::DataContral::gameData->ToJson();
  if (game::DataContral::playerData) records["PlayerInfo"] = game::DataContral::playerData->ToJson();
  dump["records"] = records;

  const game::WorldModel* world = game::DataContral::CurrentWorld();
  // Without a current world the whole level entry is null, unlike the object of null fields given
  // when just the controller is missing.
  dump["level"] = world ? LevelState(*world, record.levelMap()) : json(nullptr);
  dump["events"] = record.events();

  json lines = json::array();
  for (const engine::LogLine& l : record.log().Lines())
    lines.push_back({{"level", engine::ToString(l.level)}, {"text", l.text}});
  dump["log"] = lines;
  return dump;
}

bool WriteStateDump(const std::string& file, engine::Engine& engine, RunRecorder& record) {
  std::ofstream out(file, std::ios::trunc);
  // Leaves before any state is gathered when the path cannot be opened.
  if (!out) return false;
  out << MakeStateDump(engine, record).dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace app
