#include "game/devtools/SwitchLevel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"
#include "game/core/S0.h"
#include "game/core/SceneControl.h"
#include "game/level/BaseGameControl.h"
#include "game/level/MainGameControl.h"
#include "game/persistence/DataContral.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void SwitchLevel::ReadFields(SwitchLevel& switcher, engine::FieldReader& fields) {
  fields.Read("SelectLv", switcher.SelectLv);
}

bool SwitchLevel::Play(int mapID) {
  if (S0::stage != S0::Stage::HomeLoading) {
    // The boot loads the home scene itself; a second load in the middle of it would race it.
    engine::Log::Error("SwitchLevel: the game is still starting; map " + std::to_string(mapID) + " can be played once it has");
    return false;
  }
  const std::string map = MainGameControl::kMapPrefix + std::to_string(mapID);
  if (!engine::Engine::Current().resources().Exists(map, engine::ResourceKind::Prefab)) {
    engine::Log::Error("SwitchLevel: there is no map " + map);
    return false;
  }
  DataContral::TestLv = mapID;
  // Whatever is open goes (a frozen slot machine sets the time back as it closes), and the home
  // screen starts the level as it opens.
  if (UIRoot::Inst)
    for (const auto& [name, shown] : UIRoot::Inst->OpenPanelNames())
      if (const auto kind = FindPanelKind(name)) UIRoot::Inst->ClosePanel(*kind, true);
  BaseGameControl::SetTime(1);
  SceneControl::LoadSceneFast(SceneType::ReadyScene, LevelType::Main, nullptr);
  engine::Log::Info("SwitchLevel: main levels play map " + std::to_string(mapID));
  return true;
}

void SwitchLevel::Clear() { DataContral::TestLv = -1; }

void SwitchLevel::Start() { Play(SelectLv); }

}  // namespace game
