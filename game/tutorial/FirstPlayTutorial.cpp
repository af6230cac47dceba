#include "game/tutorial/FirstPlayTutorial.h"

#include "engine/core/GameObject.h"
#include "game/level/BaseHand.h"
#include "game/level/MainGameControl.h"
#include "game/level/Pot.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/tutorial/PressTutorial.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/tutorial/WaitTutorial.h"

namespace game {
namespace {

MainGameControl* Level() {
  MainGameControl* control = MainGameControl::Inst;
  return control && !control->IsDestroying() ? control : nullptr;
}

engine::GameObject* HandTip() {
  MainGameControl* control = Level();
  BaseHand* hand = control ? control->Hand.Get() : nullptr;
  return hand ? hand->gameObject().Find("Center") : nullptr;
}

engine::GameObject* Pan() {
  MainGameControl* control = Level();
  Pot* pan = control ? control->pot.Get() : nullptr;
  return pan ? &pan->gameObject() : nullptr;
}

}  // namespace

bool FirstPlayTutorial::IsFirstLevel() {
  const WorldModel* world = DataContral::CurrentWorld();
  return world && world->levelType == LevelType::Main && DataContral::CurrentLevel() == 1 && DataContral::TestLv == -1;
}

bool FirstPlayTutorial::LevelOver() {
  MainGameControl* control = Level();
  return !control || control->IsFinished();
}

std::vector<std::unique_ptr<BaseTutorial>> FirstPlayTutorial::Steps(TutorialPanel* panel) {
  std::vector<std::unique_ptr<BaseTutorial>> steps;
  // 1. The tentacle brings the bacon: done once a piece has been let go.
  steps.push_back(std::make_unique<PressTutorial>(panel, PressTutorial::Def{
      .target = HandTip,
      .info = std::string(kLetGoText),
      .isDone = [] {
        const MainGameControl* control = Level();
        return control && control->UseBaconNum > 0;
      },
      .holeRadius = kHandHole,
  }));
  // 2. The pan: done on a fresh press, one that lifts the pan after it has been down (the
  // player may still hold the press that let the bacon go).
  auto panWasDown = std::make_shared<bool>(false);
  steps.push_back(std::make_unique<PressTutorial>(panel, PressTutorial::Def{
      .target = Pan,
      .info = std::string(kTossText),
      .isDone = [panWasDown] {
        const MainGameControl* control = Level();
        const Pot* pan = control ? control->pot.Get() : nullptr;
        if (!pan) return true;
        if (!pan->IsUp) *panWasDown = true;
        return *panWasDown && pan->IsUp;
      },
      .holeRadius = kPanHole,
  }));
  // 3. How the level is won, on the banner, while the toss plays out.
  steps.push_back(std::make_unique<WaitTutorial>(
      panel, kLastWordSeconds, [panel] { panel->ShowInfoScrollBanner(std::string(kWinText), false); },
      [panel] { panel->HideInfoScrollBanner(); }));
  return steps;
}

}  // namespace game
