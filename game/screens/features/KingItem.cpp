#include "game/screens/features/KingItem.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/PlayerModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/scenes/SceneControl.h"
#include "game/screens/features/HomeScreenParts.h"
#include "game/screens/features/KingPanel.h"
#include "game/screens/features/MapIconCard.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"

namespace game {

std::string KingItem::LevelInfoText(float value) {
  char number[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, so
  // 50 gives "50" and not "50.000000"; 32 characters are ample for that. It writes no terminator,
  // hence the string is cut at the end pointer.
  const auto result = std::to_chars(number, number + sizeof number, value);
  return "通关率：" + std::string(number, result.ptr) + "%";
}

std::string KingItem::CounterKey(const KingLevelData& data) {
  if (data.SaveKey && !data.SaveKey->empty()) return *data.SaveKey;
  return "King" + std::to_string(data.ID);
}

void KingItem::Awake() {
  FindParts(gameObject());
}

void KingItem::Init(const KingLevelData& data) {
  // A second Init on the same row must not leave a button calling its handler twice.
  bindings_.UnbindAll();
  const engine::Ref<KingItem> self = this;
  bindings_.Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  bindings_.Bind(GoBtn, [self] {
    if (self) self->GoBtnCB();
  });
  Data = data;
  if (!data.SaveKey || data.SaveKey->empty())
    engine::Log::Warning("KingItem: king level " + std::to_string(data.ID) + " has no SaveKey; its advertisements count under " +
                         CounterKey(data));
  if (NameTmp) NameTmp->SetText(data.Name.value_or(""));
  if (LevelInfoTmp) LevelInfoTmp->SetText(LevelInfoText(data.Value));
  if (IconImg) MapIconCard::Show(*IconImg, data.MapID, data.ID);
  RefreshState();
}

void KingItem::RefreshState() {
  PlayerModel* player = DataContral::Player;
  const int watched = player ? player->GetEventNum(CounterKey(Data), false) : 0;
  // Without a player the count is 0. With an ADNum of 3, two videos show "( 2 / 3 )" and the third
  // opens the level; an ADNum of 0 is open at once.
  const bool open = watched >= Data.ADNum;
  if (ADButtonBtn) CommonExtension::SetActiveBetter(&ADButtonBtn->gameObject(), !open);
  if (!open && ADScaleTmp) ADScaleTmp->SetText("( " + std::to_string(watched) + " / " + std::to_string(Data.ADNum) + " )");
  if (GoBtn) CommonExtension::SetActiveBetter(&GoBtn->gameObject(), open);
}

void KingItem::ADButtonBtnCB() {
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("KingItem on '" + gameObject().name() + "': \"ADButton\" carries no ADButton");
    return;
  }
  const engine::Ref<KingItem> self = this;
  // The key is copied for the callback, which may run after the row is gone.
  const std::string key = CounterKey(Data);
  ad->ShowRewardAD("king" + std::to_string(Data.ID), [self, key](bool watched) {
    if (!watched) return;
    if (PlayerModel* player = DataContral::Player) player->GetEventNum(key, true);
    if (self) self->RefreshState();
  });
}

void KingItem::GoBtnCB() {
  HomeScreenParts::HideForChallenge();
  if (UIRoot::Inst) UIRoot::Inst->Close<KingPanel>(true);
  // The level has to be set before the scene load that plays it.
  if (WorldModel* world = DataContral::CurrentWorld()) world->SetKingLevel(Data);
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::King, nullptr);
}

void KingItem::OnDestroy() { bindings_.UnbindAll(); }

}  // namespace game
