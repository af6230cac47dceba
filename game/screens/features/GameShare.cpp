#include "game/screens/features/GameShare.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ads/SDKManager.h"
#include "game/model/DayTaskModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/MainPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/TipPanel.h"
#include "game/util/ToolManager.h"

namespace game {

void GameShare::ShareGame(engine::Button* button, std::function<void(bool)> done) {
  if (button) {
    if (!button->interactable()) return;
    button->SetInteractable(false);
    const engine::Ref<engine::Button> rest = button;
    ToolManager::DoActionRealtime(kButtonRestSeconds, [rest] {
      if (engine::Button* b = rest.Get()) b->SetInteractable(true);
    });
  }
  SDKManager* sdk = SDKManager::Inst;
  if (!sdk) {
    engine::Log::Warning("GameShare: no share service in this run; nothing was shared");
    Toast(kFailedToast);
    if (done) done(false);
    return;
  }
  sdk->Share(kShareText, [done](bool shared) {
    if (shared) CountShare();
    Toast(shared ? kSharedToast : kFailedToast);
    if (done) done(shared);
  });
}

void GameShare::CountShare() {
  WorldModel* world = DataContral::CurrentWorld();
  if (!world) {
    engine::Log::Error("GameShare: no world model; the share was not counted");
    return;
  }
  world->AddDayShareNum();
  if (PlayerModel* player = DataContral::Player; player && player->DayTask) player->DayTask->Count(DayTaskType::Share, 1);
  if (UIRoot::Inst)
    if (MainPanel* home = UIRoot::Inst->Get<MainPanel>()) home->RefreshShareReward();
  if (SDKManager::Inst) SDKManager::Inst->SendEvent("share", {{"number", std::to_string(world->DayShareNum())}});
}

void GameShare::Toast(const std::string& text) {
  if (!UIRoot::Inst) return;
  if (TipPanel* tip = UIRoot::Inst->Add<TipPanel>()) tip->Show(text, nullptr);
}

}  // namespace game
