#include "game/level/BaseGameControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioControl.h"
#include "game/core/GameSupport.h"
#include "game/core/SceneControl.h"
#include "game/level/BaseHand.h"
#include "game/level/LevelScreens.h"
#include "game/level/Pot.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/ui/widgets/UITool.h"

namespace game {

void BaseGameControl::Awake() {
  Inst = this;
  if (engine::GameObject* hand = gameObject().Find("Hand")) Hand = hand->GetComponent<BaseHand>();
  if (engine::GameObject* pan = gameObject().Find("Pot")) pot = pan->GetComponent<Pot>();
  if (!Hand) engine::Log::Error("level: no BaseHand on the child \"Hand\" of \"" + name() + "\"");
  if (!pot) engine::Log::Error("level: no Pot on the child \"Pot\" of \"" + name() + "\"");
  GameTime = 0;
  UseBaconNum = 0;
  LostMeatNum = 0;
  // The UI's pointer state must be ready before the first press is read.
  engine::EventSystem::Get();
}

void BaseGameControl::Start() {
  Init();
  // Runs after Init, so the callback meets a level whose hand, pan and map are already set up.
  SceneControl::ConsumeSceneStartCB();
}

void BaseGameControl::OnDestroy() {
  if (listening_) {
    GameSupport::RemoveListener_FreeUpdate(this, &BaseGameControl::FreeUpdateHandler);
    EvtDispatcher::RemoveListener(Events::OnTimeChange, this, &BaseGameControl::OnTimeChange);
    listening_ = false;
  }
  if (AudioControl* audio = AudioControl::inst) audio->HideAllLoopSFX();
  if (pausedByPopup_) engine::Time::SetTimeScale(DataContral::TimeScale);
  if (Inst == this) Inst = nullptr;
}

void BaseGameControl::Init() {
  if (BaseHand* hand = Hand.Get()) hand->ResetHand();
  if (Pot* pan = pot.Get()) pan->Init();
  InitMap();
}

void BaseGameControl::StartGame() {
  if (IsStartGame) return;  // a second close of the level card starts nothing new
  GameSupport::AddListener_FreeUpdate(this, &BaseGameControl::FreeUpdateHandler);
  EvtDispatcher::AddListener(Events::OnTimeChange, this, &BaseGameControl::OnTimeChange);
  listening_ = true;
  if (BaseHand* hand = Hand.Get()) hand->SendMeat();
  if (Pot* pan = pot.Get()) pan->StartGame();
  IsStartGame = true;
}

void BaseGameControl::OnTimeChange(const EvtArgs&) { GameTime += 1; }

void BaseGameControl::Update() {
  HoldTimeUnderPopups();
  if (!IsStartGame) return;
  const engine::Input& input = engine::Input::Current();
  Pot* pan = pot.Get();
  if (input.GetPrimaryPressDown() && !UITool::HasFocusedObj()) {
    if (pan) pan->PutUp();
    IsHoldOn = true;
    OfferBaconOnPress();
  }
  if (input.GetPrimaryPressUp()) {
    if (pan) pan->PutDown();
    IsHoldOn = false;
  }
}

void BaseGameControl::HoldTimeUnderPopups() {
  const LevelScreens* screens = LevelScreens::Installed();
  const bool covered = IsPlaying() && screens && screens->PopupCoversLevel();
  if (covered) {
    // Every frame, not only when the popup opens: an advertisement shown from the popup restores
    // the game's time scale when it ends, with the popup still up.
    if (engine::Time::timeScale() != 0) engine::Time::SetTimeScale(0);
    pausedByPopup_ = true;
  } else if (pausedByPopup_) {
    pausedByPopup_ = false;
    engine::Time::SetTimeScale(DataContral::TimeScale);
  }
}

void BaseGameControl::OfferBaconOnPress() {
  BaseHand* hand = Hand.Get();
  if (CanLetGo() || !hand || !hand->IsWaitingForPress()) return;
  if (LevelScreens* screens = LevelScreens::Find("empty-bacon screen")) screens->OpenBaconEmptyPanel();
}

void BaseGameControl::LoseMeat() {
  LostMeatNum += 1;
  if (BaseHand* hand = Hand.Get()) hand->SendMeat();
  WorldModel* world = DataContral::CurrentWorld();
  if (!world) return;
  if (world->GetCurrency(CurrencyType::Coin) == 0) {
    if (IsHoldOn) {
      if (Pot* pan = pot.Get()) pan->PutDown();
      IsHoldOn = false;
    }
    if (LevelScreens* screens = LevelScreens::Find("empty-bacon screen")) screens->OpenBaconEmptyPanel();
    return;
  }
  if (world->levelType != LevelType::Main || !world->IsLastLevel()) return;
  if (UseBaconNum == kSkipButtonPieces) {
    if (LevelScreens* screens = LevelScreens::Find("skip button")) screens->ShowSkipButton();
  } else if (UseBaconNum == kSkipPanelPieces) {
    if (LevelScreens* screens = LevelScreens::Find("skip screen")) screens->OpenSkipPanel();
  }
}

void BaseGameControl::SetTime(float timeScale) {
  DataContral::TimeScale = timeScale;
  engine::Time::SetTimeScale(timeScale);
}

}  // namespace game
