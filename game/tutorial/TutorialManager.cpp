#include "game/tutorial/TutorialManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/config/CurrencyType.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/PlayerInfo.h"
#include "game/tutorial/FirstPlayTutorial.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/tutorial/WaitTutorial.h"
#include "game/ui/core/UIRoot.h"

namespace game {
namespace {

std::vector<std::unique_ptr<BaseTutorial>> Pause(TutorialPanel* panel) {
  std::vector<std::unique_ptr<BaseTutorial>> steps;
  steps.push_back(std::make_unique<WaitTutorial>(panel, TutorialManager::kPauseSeconds, nullptr, nullptr));
  return steps;
}

}  // namespace

TutorialPanel* TutorialManager::Open() {
  if (!UIRoot::Inst) {
    engine::Log::Error("tutorial: there is no panel stack to show it on");
    return nullptr;
  }
  // A script whose overlay was closed by someone else is over, whatever it thought.
  if (hasShow && UIRoot::Inst->Get<TutorialPanel>()) return nullptr;
  TutorialPanel* panel = UIRoot::Inst->Add<TutorialPanel>();
  if (!panel) return nullptr;
  hasShow = true;
  return panel;
}

void TutorialManager::OnFinish(TutorialPanel*, bool) {
  if (UIRoot::Inst) UIRoot::Inst->Close<TutorialPanel>(true);
  DataContral::SaveData();
}

void TutorialManager::ShowNewTutorial() {
  if (hasShow && UIRoot::Inst && UIRoot::Inst->Get<TutorialPanel>()) return;
  if (WorldModel* world = DataContral::CurrentWorld(); world && world->GetCurrency(CurrencyType::Coin) < kNewPlayerBacon)
    world->SetCurrency(CurrencyType::Coin, kNewPlayerBacon);
  RunPause();
}

void TutorialManager::ShowADTutorial() { RunPause(); }

void TutorialManager::RunPause() {
  TutorialPanel* panel = Open();
  if (!panel) return;
  panel->StartTutorial(Pause(panel), [panel] {
    OnFinish(panel, false);
    hasShow = false;
  });
}

void TutorialManager::ShowFirstPlayTutorial() {
  TutorialPanel* panel = Open();
  if (!panel) return;
  // Seen from its first moment: a game that is quit or killed midway does not show it again.
  if (DataContral::playerData) {
    DataContral::playerData->ShowNewTutorial = false;
    DataContral::SaveData();
  }
  panel->SetSkippable(true);
  panel->SetStopCondition(FirstPlayTutorial::LevelOver);
  panel->StartTutorial(FirstPlayTutorial::Steps(panel), [panel] {
    OnFinish(panel, true);
    hasShow = false;
  });
}

bool TutorialManager::MaybeShowFirstPlay() {
  if (!firstPlayAllowed || !DataContral::playerData || !DataContral::playerData->ShowNewTutorial) return false;
  if (!FirstPlayTutorial::IsFirstLevel()) return false;
  ShowFirstPlayTutorial();
  return hasShow;
}

std::optional<TutorialManager::Script> TutorialManager::ScriptNamed(std::string_view name) {
  if (name == "NewTutorial") return Script::New;
  if (name == "ADTutorial") return Script::AD;
  if (name == "FirstPlay") return Script::FirstPlay;
  return std::nullopt;
}

std::vector<std::string_view> TutorialManager::ScriptNames() { return {"NewTutorial", "ADTutorial", "FirstPlay"}; }

bool TutorialManager::Show(Script script) {
  if (hasShow && UIRoot::Inst && UIRoot::Inst->Get<TutorialPanel>()) return false;
  switch (script) {
    case Script::New: ShowNewTutorial(); break;
    case Script::AD: ShowADTutorial(); break;
    case Script::FirstPlay: ShowFirstPlayTutorial(); break;
  }
  return hasShow;
}

bool TutorialManager::Show(std::string_view name) {
  const std::optional<Script> script = ScriptNamed(name);
  if (!script) {
    engine::Log::Error("tutorial: no script named \"" + std::string(name) + "\"");
    return false;
  }
  return Show(*script);
}

}  // namespace game
