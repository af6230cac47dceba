#include "game/core/S0.h"

#include <string>

#include "engine/core/BootProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/ads/SDKManager.h"
#include "game/audio/AudioControl.h"
#include "game/core/OfflineControl.h"
#include "game/core/SceneControl.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/PlayerInfo.h"
#include "game/screens/LoadPanel.h"
#include "game/screens/PrivacyPanel.h"
#include "game/ui/core/UIRoot.h"

namespace game {
namespace {
engine::Ref<S0> g_boot;  // the boot component while the boot scene lives
}

bool S0::Present() { return g_boot.Get() != nullptr; }

void S0::Awake() {
  engine::BootProfile::Attach(engine::Engine::Current());
  g_boot = this;
  stage = Stage::Starting;
  failure.clear();
  engine::BootProfile::Phase pools("content");
  // The pools keep themselves across scene loads.
  for (const char* pool : {"Pool/Pool_OBJ", "Pool/Pool_Effect", "Pool/Pool_Sound"})
    engine::Resources::Get().Instantiate(pool);
}

void S0::Start() {
  engine::Time::SetTargetFrameRate(120);
  if (UIRoot::Inst) UIRoot::Inst->Add<LoadPanel>();
  if (AudioControl::inst) AudioControl::inst->Preloading();
  stage = Stage::LoadingData;
  std::string error;
  if (!DataContral::LoadData([this] { OnDataLoaded(); }, &error)) {
    // Without its tables the game cannot run: say why and stop instead of waiting forever.
    stage = Stage::Failed;
    failure = error;
    engine::Log::Error("cannot start: " + error);
    engine::Engine::Current().RequestQuit();
  }
}

void S0::OnDataLoaded() {
  if (DataContral::playerData->IsAgreePrivacy) {
    StartCoroutine(IInit());
  } else {
    // The privacy dialog answers through OnPrivacyAnswer.
    stage = Stage::ConsentPending;
    if (UIRoot::Inst) UIRoot::Inst->Add<PrivacyPanel>();
    engine::Log::Info("waiting for privacy consent");
  }
}

void S0::OnPrivacyAnswer(bool agreed) {
  if (!agreed) {
    engine::Engine::Current().RequestQuit();
    return;
  }
  if (DataContral::playerData) {
    DataContral::playerData->IsAgreePrivacy = true;
    DataContral::SaveData();
  }
  if (S0* boot = g_boot.Get(); boot && stage == Stage::ConsentPending) boot->StartCoroutine(boot->IInit());
}

engine::Routine S0::IInit() {
  stage = Stage::Initialising;
  if (SDKManager* ads = SDKManager::Inst) {
    ads->Init();
    // No time limit: the ad service answers, well or badly, and the facade then reports ready.
    while (!ads->IsReadey) co_await engine::NextFrame{};
    if (DataContral::playerData->ShowNewTutorial) ads->SendEvent("load");
  }
  engine::Log::Info("start");
  if (OfflineControl::Inst) OfflineControl::Inst->Init();
  if (AudioControl::inst) AudioControl::inst->Init();
  stage = Stage::HomeLoading;
  SceneControl::LoadScene(SceneType::ReadyScene, LevelType::Main, true, nullptr);
  co_return;
}

}  // namespace game
