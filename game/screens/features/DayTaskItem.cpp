#include "game/screens/features/DayTaskItem.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/DayTaskModel.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"

namespace game {

void DayTaskItem::Awake() {
  engine::GameObject& row = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(row, "ADButton");
  ADScaleTmp = CommonExtension::Find<engine::Text>(row, "ADButton/ADScale");
  GetBtn = CommonExtension::Find<engine::Button>(row, "Get");
  DoubleBtn = CommonExtension::Find<engine::Button>(row, "Get/Double");
  InfoTmp = CommonExtension::Find<engine::Text>(row, "Info");
  IconImg = CommonExtension::Find<engine::UIImage>(row, "Icon");
  RewardNumTmp = CommonExtension::Find<engine::Text>(row, "RewardNum");
  ProgressImg = CommonExtension::Find<engine::UIImage>(row, "Progress");
  ProgressValueSld = CommonExtension::Find<engine::Slider>(row, "Progress/ProgressValue");
  ProgressFullImg = CommonExtension::Find<engine::UIImage>(row, "Progress/ProgressFull");
  ProgressScaleTmp = CommonExtension::Find<engine::Text>(row, "Progress/ProgressScale");
  HideImg = CommonExtension::Find<engine::UIImage>(row, "Hide");
  if (engine::GameObject* badge = row.Find("RedPoint")) RedPointTra = &badge->transform();
}

void DayTaskItem::OnDestroy() {
  bindings_.UnbindAll();
  if (listening_) EvtDispatcher::RemoveListener(Events::OnRefreshDayTaskUI, this, &DayTaskItem::OnRefreshDayTaskUI);
  listening_ = false;
}

DayTaskItemModel* DayTaskItem::TaskAt(int index) {
  PlayerModel* player = DataContral::Player;
  if (!player || !player->DayTask || index < 0 || index >= static_cast<int>(player->DayTask->Items.size())) return nullptr;
  return &player->DayTask->Items[static_cast<size_t>(index)];
}

void DayTaskItem::Init(DayTaskItemModel& model) {
  bindings_.UnbindAll();
  const engine::Ref<DayTaskItem> self = this;
  bindings_.Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  bindings_.Bind(DoubleBtn, [self] {
    if (self) self->DoubleBtnCB();
  });
  bindings_.Bind(GetBtn, [self] {
    if (self) self->GetBtnCB();
  });
  if (!listening_) {
    EvtDispatcher::AddListener(Events::OnRefreshDayTaskUI, this, &DayTaskItem::OnRefreshDayTaskUI);
    listening_ = true;
  }
  Model = &model;

  if (InfoTmp) InfoTmp->SetText(model.GetInfoTxt());
  if (IconImg)
    if (const ResourcesConfig* config = DataContral::Config()) {
      const std::string icon = config->CurrencyIcon(static_cast<int>(model.RewardType()));
      if (!icon.empty()) IconImg->SetSprite(icon);
    }
  if (RewardNumTmp) RewardNumTmp->SetText("+" + model.GetRewardTxt());
  if (DoubleBtn) DoubleBtn->gameObject().SetActive(model.IsSpecialTask());
  if (ADScaleTmp) ADScaleTmp->gameObject().SetActive(model.IsSpecialTask());
  RefreshUI();
}

void DayTaskItem::RefreshUI() {
  if (!Model) return;
  const bool finished = Model->IsFinish();
  const bool collected = Model->IsGetReward();
  if (ProgressValueSld) ProgressValueSld->SetValueWithoutNotify(Model->GetProgress());
  if (ProgressScaleTmp) ProgressScaleTmp->SetText(Model->GetPercentage());
  if (ProgressFullImg) CommonExtension::SetActiveBetter(&ProgressFullImg->gameObject(), finished);
  if (HideImg) CommonExtension::SetActiveBetter(&HideImg->gameObject(), collected);
  if (GetBtn) CommonExtension::SetActiveBetter(&GetBtn->gameObject(), finished && !collected);
  if (ADButtonBtn) CommonExtension::SetActiveBetter(&ADButtonBtn->gameObject(), !finished);
  if (ADScaleTmp && Model->IsSpecialTask()) {
    const int watched = DataContral::Player ? DataContral::Player->GetEventNum(DayTaskItemModel::kSpecialCounter, false) : 0;
    ADScaleTmp->SetText(std::to_string(watched) + "/" + std::to_string(DayTaskItemModel::kSpecialAdsNeeded));
  }
}

void DayTaskItem::OnRefreshDayTaskUI(const EvtArgs& args) {
  if (!Model || args.empty()) return;
  const int* index = std::any_cast<int>(&args[0]);
  if (index && *index == Model->Index) RefreshUI();
}

ADButton* DayTaskItem::AdWidget() const {
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) engine::Log::Error("DayTaskItem: \"ADButton\" carries no ADButton");
  return ad;
}

void DayTaskItem::ADButtonBtnCB() {
  if (!Model || adPending_ || Model->IsFinish()) return;
  ADButton* ad = AdWidget();
  if (!ad) return;
  adPending_ = true;
  const engine::Ref<DayTaskItem> self = this;
  const int index = Model->Index;
  ad->ShowRewardAD(kFinishPlacement, [self, index](bool watched) {
    if (DayTaskItem* row = self.Get()) row->adPending_ = false;
    DayTaskItemModel* task = TaskAt(index);
    if (!watched || !task || task->IsFinish()) return;
    if (task->IsSpecialTask()) {
      PlayerModel* player = DataContral::Player;
      const int watchedAds = player ? player->GetEventNum(DayTaskItemModel::kSpecialCounter, true) : 0;
      if (watchedAds < DayTaskItemModel::kSpecialAdsNeeded) {
        if (DayTaskItem* row = self.Get()) row->RefreshUI();
        return;
      }
    }
    task->FinishFast();
  });
}

void DayTaskItem::DoubleBtnCB() {
  if (!Model || adPending_ || !Model->IsFinish() || Model->IsGetReward()) return;
  ADButton* ad = AdWidget();
  if (!ad) return;
  adPending_ = true;
  const engine::Ref<DayTaskItem> self = this;
  const int index = Model->Index;
  const engine::Vec3 from = ADButtonBtn->transform().position();
  ad->ShowRewardAD(kDoublePlacement, [self, index, from](bool watched) {
    if (DayTaskItem* row = self.Get()) row->adPending_ = false;
    if (!watched) return;
    // Paid even if the list was closed while the video played.
    if (DayTaskItemModel* task = TaskAt(index)) task->GetReward(from, true);
  });
}

void DayTaskItem::GetBtnCB() {
  if (!Model || adPending_ || !GetBtn) return;
  Model->GetReward(GetBtn->transform().position(), false);
}

void DayTaskItem::TryGetReward() {
  if (Model && Model->IsFinish() && !Model->IsGetReward()) GetBtnCB();
}

}  // namespace game
