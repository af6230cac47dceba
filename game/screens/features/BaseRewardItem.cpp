#include "game/screens/features/BaseRewardItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/PlayerModel.h"
#include "game/model/SkinModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/NewRewardPanel.h"
#include "game/screens/RewardPayout.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"
#include "game/util/ToolManager.h"

namespace game {

void BaseRewardItem::Awake() {
  engine::GameObject& self = gameObject();
  IconImg = CommonExtension::Find<engine::UIImage>(self, "Icon");
  ValueTmp = CommonExtension::Find<engine::Text>(self, "Value");
  LockImg = CommonExtension::Find<engine::UIImage>(self, "Lock");
  if (engine::GameObject* unlock = self.Find("UnLock")) UnLockTra = &unlock->transform();
  ADButtonBtn = CommonExtension::Find<engine::Button>(self, "UnLock/ADButton");
  GetBtn = CommonExtension::Find<engine::Button>(self, "UnLock/Get");
  FinishImg = CommonExtension::Find<engine::UIImage>(self, "Finish");
}

void BaseRewardItem::OnDestroy() { bindings_.UnbindAll(); }

std::unique_ptr<engine::Component> BaseRewardItem::Clone() const {
  auto copy = std::make_unique<BaseRewardItem>();
  copy->RewardType = RewardType;
  copy->SkinType = SkinType;
  copy->Value = Value;
  copy->IsAD = IsAD;
  return copy;
}

std::string BaseRewardItem::Placement(const std::string& key) { return ToolManager::RemoveNumbers(key); }

void BaseRewardItem::Init(const std::string& key) {
  Key = key;
  Index = gameObject().GetSiblingIndex();
  bindings_.UnbindAll();
  const engine::Ref<BaseRewardItem> self = this;
  bindings_.Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  bindings_.Bind(GetBtn, [self] {
    if (self) self->GetBtnCB();
  });
  if (GetBtn) GetBtn->gameObject().SetActive(!IsAD);
  if (ADButtonBtn) ADButtonBtn->gameObject().SetActive(IsAD);

  if (RewardType == BaseRewardType::Skin) {
    SkinModel* skins = DataContral::Skin();
    const SkinItemModel* skin = skins ? skins->GetItemModel(SkinType, static_cast<int>(Value)) : nullptr;
    if (!skin) {
      engine::Log::Error("BaseRewardItem " + key + ": no skin " + std::to_string(static_cast<int>(Value)) + " of type " +
                         std::to_string(static_cast<int>(SkinType)));
    } else {
      if (IconImg) IconImg->SetSprite(skin->IconPath());
      if (ValueTmp) ValueTmp->SetText(skin->Name());
    }
    if (ValueTmp) ValueTmp->gameObject().SetActive(false);
    if (IconImg) {
      engine::Transform& icon = IconImg->transform();
      const engine::Vec3 at = icon.localPosition();
      icon.SetLocalPosition({at.x, 0, at.z});
    }
  } else if (ValueTmp) {
    ValueTmp->gameObject().SetActive(true);
    ValueTmp->SetText(std::to_string(static_cast<int>(Value)));
  }
}

void BaseRewardItem::Init_Coin(const std::string& key, bool isAd, float value) {
  Value = value;
  IsAD = isAd;
  RewardType = BaseRewardType::Coin;
  Init(key);
}

void BaseRewardItem::Init_Skin(const std::string& key, bool isAd, BaseSkinType skinType, float value) {
  Value = value;
  IsAD = isAd;
  RewardType = BaseRewardType::Skin;
  SkinType = skinType;
  Init(key);
}

bool BaseRewardItem::GetRewardState(const std::string& key) {
  PlayerModel* player = DataContral::Player;
  return player && player->GetRewardState(key);
}

void BaseRewardItem::SetReward(const std::string& key) {
  if (PlayerModel* player = DataContral::Player) player->SetReward(key, true);
}

bool BaseRewardItem::IsCollected() { return GetRewardState(Key) || RewardPayout::IsPaying(Key); }

bool BaseRewardItem::CanCollect() { return State && !Key.empty() && !IsCollected(); }

void BaseRewardItem::RefrshState(bool state) {
  State = state;
  const bool collected = state && IsCollected();
  if (LockImg) CommonExtension::SetActiveBetter(&LockImg->gameObject(), !state);
  if (UnLockTra) CommonExtension::SetActiveBetter(&UnLockTra->gameObject(), state && !collected);
  if (FinishImg) CommonExtension::SetActiveBetter(&FinishImg->gameObject(), collected);
}

BaseRewardItem::Reward BaseRewardItem::Describe() const {
  return {Key, RewardType, SkinType, static_cast<int>(std::lround(Value))};
}

bool BaseRewardItem::Pay(const Reward& reward, engine::Vec3 from) {
  PlayerModel* player = DataContral::Player;
  if (!player) {
    engine::Log::Error("BaseRewardItem " + reward.key + ": no player record; nothing was paid");
    return false;
  }
  if (player->GetRewardState(reward.key) || RewardPayout::IsPaying(reward.key)) return false;

  if (reward.type == BaseRewardType::Skin) {
    SkinModel* skins = DataContral::Skin();
    const SkinItemModel* skin = skins ? skins->GetItemModel(reward.skinType, reward.value) : nullptr;
    if (!skin) {
      engine::Log::Error("BaseRewardItem " + reward.key + ": the skin it pays is not in the skin table; nothing was paid");
      return false;
    }
    player->SetReward(reward.key, true);
    skins->UnlockItem(reward.skinType, reward.value);
    skins->Select(reward.skinType, reward.value);
    if (WorldModel* world = DataContral::CurrentWorld()) world->RefreshNewYearRedPoint();
    if (UIRoot::Inst)
      if (NewRewardPanel* panel = UIRoot::Inst->Add<NewRewardPanel>()) panel->InitIcon(skin->IconPath());
    return true;
  }

  const std::string key = reward.key;
  RewardPayout::PayKeyed(key, CurrencyType::Coin, from, reward.value, RewardPayout::kIcons,
                            [key] {
                              if (PlayerModel* p = DataContral::Player) p->SetReward(key, true);
                              if (WorldModel* world = DataContral::CurrentWorld()) world->RefreshNewYearRedPoint();
                            },
                            "BaseRewardItem");
  return true;
}

void BaseRewardItem::GetReward() {
  if (!CanCollect()) return;
  if (Pay(Describe(), transform().position())) RefrshState(true);
}

void BaseRewardItem::GetBtnCB() {
  if (IsAD || !CanCollect()) return;
  GetReward();
  if (RewardCB) RewardCB();
}

void BaseRewardItem::ADButtonBtnCB() {
  if (!IsAD || adPending_ || !CanCollect()) return;
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("BaseRewardItem " + Key + ": \"UnLock/ADButton\" carries no ADButton");
    return;
  }
  adPending_ = true;
  const engine::Ref<BaseRewardItem> self = this;
  const Reward reward = Describe();
  const engine::Vec3 from = transform().position();
  ad->ShowRewardAD(Placement(Key), [self, reward, from](bool watched) {
    if (BaseRewardItem* item = self.Get()) item->adPending_ = false;
    if (!watched) return;
    // Watched to the end: the player is paid even if the screen went away meanwhile.
    if (Pay(reward, from))
      if (BaseRewardItem* item = self.Get()) item->RefrshState(true);
  });
}

}  // namespace game
