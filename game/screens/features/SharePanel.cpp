#include "game/screens/features/SharePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/WorldModel.h"
#include "game/persistence/Const.h"
#include "game/persistence/DataContral.h"
#include "game/screens/MainPanel.h"
#include "game/screens/features/BaseRewardItem.h"
#include "game/screens/features/GameShare.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/LockTimeUI.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

int TodayShares() {
  const WorldModel* world = DataContral::CurrentWorld();
  return world ? world->DayShareNum() : 0;
}

}  // namespace

void SharePanel::Awake() {
  engine::GameObject& panel = gameObject();
  CloseBtn = CommonExtension::Find<engine::Button>(panel, "Root/Close");
  ShareBtn = CommonExtension::Find<engine::Button>(panel, "Root/Share");
  RefreshTimeTmp = CommonExtension::Find<engine::Text>(panel, "Root/RefreshTime");
  FreeListTra = CommonExtension::FindTransform(panel, "Root/FreeList");
  ProgressListTra = CommonExtension::FindTransform(panel, "Root/ProgressList");
  RootImg = CommonExtension::Find<engine::UIImage>(panel, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(panel, "Root/Name");
  ShareRewardItemImg = CommonExtension::Find<engine::UIImage>(panel, "Root/FreeList/ShareRewardItem/Card");
  ProgressItemTra = CommonExtension::FindTransform(panel, "Root/ProgressList/ProgressItem");
  UnFinishImg = CommonExtension::Find<engine::UIImage>(panel, "Root/ProgressList/ProgressItem/UnFinish");
  FinishImg = CommonExtension::Find<engine::UIImage>(panel, "Root/ProgressList/ProgressItem/Finish");
  ValueTmp = CommonExtension::Find<engine::Text>(panel, "Root/ProgressList/ProgressItem/Value");
}

void SharePanel::Init() {
  PopupPanel::Init();
  if (UIRoot::Inst)
    if (MainPanel* home = UIRoot::Inst->Get<MainPanel>()) home->ShowCurrency();
  Bind(CloseBtn, &SharePanel::CloseBtnCB);
  Bind(ShareBtn, &SharePanel::ShareBtnCB);
  items_.clear();
  if (FreeListTra) {
    const engine::GameObject& list = FreeListTra->gameObject();
    for (int c = 0; c < list.childCount(); ++c) {
      auto* item = list.GetChild(c)->GetComponent<BaseRewardItem>();
      if (!item) continue;
      item->Init(std::string(Const::ShareRewardKey) + std::to_string(items_.size() + 1));
      items_.push_back(item);
    }
  }
  if (ProgressListTra) {
    const engine::GameObject& marks = ProgressListTra->gameObject();
    for (int i = 0; i < marks.childCount(); ++i)
      if (engine::GameObject* value = marks.GetChild(i)->Find("Value"))
        if (auto* text = value->GetComponent<engine::Text>()) text->SetText(std::to_string(i + 1));
  }
  RefreshLists();
  Update();
}

void SharePanel::RefreshLists() {
  const int shares = TodayShares();
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->RefrshState(static_cast<int>(i) < shares);
  if (!ProgressListTra) return;
  const engine::GameObject& marks = ProgressListTra->gameObject();
  for (int i = 0; i < marks.childCount(); ++i) {
    engine::GameObject* mark = marks.GetChild(i);
    const bool done = i < shares;
    CommonExtension::SetActiveBetter(mark->Find("Finish"), done);
    CommonExtension::SetActiveBetter(mark->Find("UnFinish"), !done);
  }
}

void SharePanel::Update() {
  if (RefreshTimeTmp) RefreshTimeTmp->SetText(CommonExtension::ToTimeStr(LockTimeUI::SecondsToMidnight(), false));
}

void SharePanel::ShareBtnCB() {
  const engine::Ref<SharePanel> self = this;
  GameShare::ShareGame(ShareBtn, [self](bool shared) {
    if (shared && self) self->RefreshLists();
  });
}

void SharePanel::CloseBtnCB() {
  if (!UIRoot::Inst) return;
  UIRoot::Inst->Close<SharePanel>(true);
}

void SharePanel::OnClose() {
  // However the screen goes (its close button, the backdrop, Escape), the bar goes back.
  if (UIRoot::Inst)
    if (MainPanel* home = UIRoot::Inst->Get<MainPanel>()) home->HideCurrency();
}

}  // namespace game
