#include "game/devtools/DebugBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/DataContral.h"

namespace game {

void DebugBtn::ReadFields(DebugBtn& button, engine::FieldReader& fields) {
  fields.Read("Key", button.Key);
  fields.Read("GiftNum", button.GiftNum);
  fields.Read("ClickNum", button.ClickNum);
  fields.Read("IsReward", button.IsReward);
  fields.ReadEnum("RewardType", button.RewardType, {{"Coin", CurrencyType::Coin}, {"Diamond", CurrencyType::Diamond}});
  fields.Read("RewardNum", button.RewardNum);
}

void DebugBtn::Awake() {
  Btn = gameObject().GetComponent<engine::Button>();
  if (!Btn) {
    engine::Log::Error("DebugBtn on '" + gameObject().name() + "': there is no Button to count taps of");
    return;
  }
  const engine::Ref<DebugBtn> self = this;
  listener_ = Btn->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
  bound_ = true;
}

void DebugBtn::OnDestroy() {
  if (bound_ && Btn) Btn->onClick.RemoveListener(listener_);
  bound_ = false;
}

void DebugBtn::OnClick() {
  if (++num < ClickNum) return;
  num = 0;
  PlayerModel* player = DataContral::Player;
  if (!IsReward || !player || player->GetCustomInfo(Key) >= GiftNum) return;
  // Counted before the action runs, so an action that saves writes the count with it.
  player->AddCustomInfo(Key);
  DebugEvent.Invoke();
}

}  // namespace game
