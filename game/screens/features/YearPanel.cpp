#include "game/screens/features/YearPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectCloner.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/YearRewardData.h"
#include "game/model/WorldModel.h"
#include "game/model/YearModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/MainPanel.h"
#include "game/screens/features/BaseRewardItem.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

constexpr const char* kContent = "Root/Scroll View/Viewport/Content";

}  // namespace

std::string YearPanel::BaconInfoText(int consumed) {
  return "培根已消耗: <color=#eb2533><size=45>" + std::to_string(consumed);
}

void YearPanel::Awake() {
  engine::GameObject& panel = gameObject();
  CloseBtn = CommonExtension::Find<engine::Button>(panel, "Root/Close");
  YearNumTmp = CommonExtension::Find<engine::Text>(panel, "Root/YearNum");
  BaconInfoTmp = CommonExtension::Find<engine::Text>(panel, "Root/BaconInfo");
  ContentTra = CommonExtension::FindTransform(panel, kContent);
  FirstProgressItemTra = CommonExtension::FindTransform(panel, std::string(kContent) + "/FirstProgressItem");
  ProgressItemTra = CommonExtension::FindTransform(panel, std::string(kContent) + "/ProgressItem");
  RootImg = CommonExtension::Find<engine::UIImage>(panel, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(panel, "Root/Name");
  YearInfoTmp = CommonExtension::Find<engine::Text>(panel, "Root/YearInfo");
  ViewportImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Scroll View/Viewport");
}

void YearPanel::Init() {
  BasePanel::Init();
  if (UIRoot::Inst)
    if (MainPanel* home = UIRoot::Inst->Get<MainPanel>()) home->ShowCurrency();
  Bind(CloseBtn, &YearPanel::CloseBtnCB);
  const WorldModel* world = DataContral::CurrentWorld();
  Model = world ? world->Year.get() : nullptr;
  Draw();
}

void YearPanel::Draw() {
  const WorldModel* world = DataContral::CurrentWorld();
  if (!world || !Model) {
    engine::Log::Error("YearPanel: no New Year model (no game data); the ladder is empty");
    return;
  }
  if (YearNumTmp) YearNumTmp->SetText(std::to_string(Model->RemainingDay()));
  if (BaconInfoTmp) BaconInfoTmp->SetText(BaconInfoText(world->ConsumeBaconNum()));

  const std::vector<YearRewardData>& steps = Model->RewardDataList();
  ProgressItemList.clear();
  if (FirstProgressItemTra) ProgressItemList.push_back(FirstProgressItemTra);
  if (ProgressItemTra) ProgressItemList.push_back(ProgressItemTra);
  if (ProgressItemList.size() < 2) return;
  for (size_t i = ProgressItemList.size(); i < steps.size(); ++i) {
    engine::GameObject* copy = engine::ObjectCloner::Clone(ProgressItemTra->gameObject(), &ContentTra->gameObject());
    ProgressItemList.push_back(&copy->transform());
  }
  if (steps.size() < 2) engine::Log::Error("YearPanel: the New Year table has fewer than two steps; rows without a step are hidden");

  for (size_t i = 0; i < ProgressItemList.size(); ++i) {
    engine::GameObject& row = ProgressItemList[i]->gameObject();
    if (i >= steps.size()) {
      row.SetActive(false);
      continue;
    }
    const YearRewardData& step = steps[i];
    const std::string position = std::to_string(i + 1);
    const bool reached = Model->GetState(static_cast<int>(i));
    CommonExtension::SetActiveBetter(row.Find("Finish"), reached);
    CommonExtension::SetActiveBetter(row.Find("UnFinish"), !reached);
    if (auto* value = CommonExtension::Find<engine::Text>(row, "Value")) {
      value->SetText(std::to_string(step.BaconNum));
      value->SetColor(reached ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
    }
    if (auto* free = CommonExtension::Find<BaseRewardItem>(row, "FreeRewardItem")) {
      InitEntry(*free, kNormalKey + position, false, static_cast<int>(step.NormalType), step.NormalValue);
      free->RefrshState(reached);
    }
    if (auto* ad = CommonExtension::Find<BaseRewardItem>(row, "ADRewardItem")) {
      InitEntry(*ad, kProKey + position, true, static_cast<int>(step.ProType), step.ProValue);
      ad->RefrshState(reached);
    }
  }
}

void YearPanel::InitEntry(BaseRewardItem& entry, const std::string& key, bool isAd, int type, const std::vector<int>& value) {
  if (type == static_cast<int>(BaseRewardType::Skin)) {
    if (value.size() < 2) {
      engine::Log::Error("YearPanel: " + key + " is a skin reward without [skin type, skin id]");
      entry.Init_Coin(key, isAd, 0);
      return;
    }
    entry.Init_Skin(key, isAd, static_cast<BaseSkinType>(value[0]), static_cast<float>(value[1]));
    return;
  }
  entry.Init_Coin(key, isAd, value.empty() ? 0.0f : static_cast<float>(value[0]));
}

void YearPanel::CloseBtnCB() {
  if (!UIRoot::Inst) return;
  UIRoot::Inst->Close<YearPanel>(true);
  if (WorldModel* world = DataContral::CurrentWorld()) world->RefreshNewYearRedPoint();
}

void YearPanel::OnClose() {
  // However the screen goes (its close button, the backdrop, Escape), the bar goes back.
  if (UIRoot::Inst)
    if (MainPanel* home = UIRoot::Inst->Get<MainPanel>()) home->HideCurrency();
}

}  // namespace game
