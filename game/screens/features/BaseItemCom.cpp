#include "game/screens/features/BaseItemCom.h"

#include <charconv>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/BaseItemModel.h"
#include "game/ui/widgets/ADButton.h"
#include "game/ui/widgets/LongPressButton.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

std::string Shortest(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Percent(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value) * 100);
  return buffer;
}

std::string Replace(const std::string& s, const std::string& now, const std::string& next) {
  std::string out;
  for (const char c : s) {
    if (c == '*') out += now;
    else if (c == '#') out += "<color=#17a100>" + next + "</color>";
    else out += c;
  }
  return out;
}

}  // namespace

void BaseItemCom::ReadFields(BaseItemCom& row, engine::FieldReader& fields) { fields.Read("Item", row.Item); }

std::string BaseItemCom::Placement(int itemID) {
  switch (itemID) {
    case 101: return "size";
    case 102: return "gametime";
    case 103: return "exp";
    default: return "";
  }
}

void BaseItemCom::Awake() {
  engine::GameObject& row = gameObject();
  Btn = row.GetComponent<LongPressButton>();
  if (!Btn) engine::Log::Error("BaseItemCom on '" + row.name() + "': the row has no LongPressButton");
  ADButtonBtn = CommonExtension::Find<engine::Button>(row, "ADButton");
  NameTmp = CommonExtension::Find<engine::Text>(row, "Name");
  LvTmp = CommonExtension::Find<engine::Text>(row, "Lv");
  InfoTmp = CommonExtension::Find<engine::Text>(row, "Info");
  ValueTmp = CommonExtension::Find<engine::Text>(row, "Value");
  MaxTmp = CommonExtension::Find<engine::Text>(row, "Max");
  IconImg = CommonExtension::Find<engine::UIImage>(row, "Icon");
  ConsumeTmp = CommonExtension::Find<engine::Text>(row, "Consume");
}

void BaseItemCom::Init(BaseItemModel& itemModel) {
  ItemModel = &itemModel;
  ShowAD = true;
  IsWaitAD = false;
  bindings_.UnbindAll();
  const engine::Ref<BaseItemCom> self = this;
  bindings_.Bind(Btn, [self] {
    if (self) self->AddLV(true);
  });
  if (Btn) Btn->OnUnableClickEvt.AddListener([self] {
      if (self) self->OnUnableClickEvt();
    });
  bindings_.Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonCB();
  });
  if (InfoTmp && itemModel.Data.Info) InfoTmp->SetText(*itemModel.Data.Info);
  RefreshUI();
  if (!listening_) {
    EvtDispatcher::AddListener(Events::OnCurrencyChange, this, &BaseItemCom::OnCurrencyChange);
    listening_ = true;
  }
}

void BaseItemCom::OnDestroy() {
  if (listening_) EvtDispatcher::RemoveListener(Events::OnCurrencyChange, this, &BaseItemCom::OnCurrencyChange);
  listening_ = false;
  bindings_.UnbindAll();
}

void BaseItemCom::OnCurrencyChange(const EvtArgs&) { RefreshUI(); }

void BaseItemCom::RefreshUI(const EvtArgs* obj) {
  if (!ItemModel) return;
  if (obj && !obj->empty()) {
    const int* id = std::any_cast<int>(&obj->front());
    if (!id || *id != ItemModel->ID) return;
  }
  const bool isMax = ItemModel->IsMax();
  if (ConsumeTmp) {
    ConsumeTmp->SetText(CommonExtension::ToNumString(static_cast<int>(ItemModel->Consume()), 0));
    ConsumeTmp->gameObject().SetActive(!isMax);
  }
  if (MaxTmp) MaxTmp->gameObject().SetActive(isMax);
  if (NameTmp) NameTmp->SetText(ItemModel->Name);
  if (ValueTmp) ValueTmp->SetText(ValueStr());
  if (LvTmp) LvTmp->SetText("Lv." + std::to_string(ItemModel->LocalLV() + 1));
  if (Btn) Btn->SetInteractable(ItemModel->CanUp() && !isMax);

  if (!ADButtonBtn) return;
  if (!ItemModel->CanADUP()) {
    ADButtonBtn->gameObject().SetActive(false);
  } else if (!ShowAD || ItemModel->CanUp() || isMax || ItemModel->CanAdvanced()) {
    HideAD();
  } else if (gameObject().activeInHierarchy() && !IsWaitAD) {
    StopCoroutine(iShowAD);
    iShowAD = StartCoroutine(IShowAD());
    IsWaitAD = true;
  }
}

engine::Routine BaseItemCom::IShowAD() {
  if (ShowAD && ItemModel && !ItemModel->CanUp() && !ItemModel->IsMax() && ADButtonBtn)
    ADButtonBtn->gameObject().SetActive(true);
  co_return;
}

void BaseItemCom::HideAD() {
  ADButtonBtn->gameObject().SetActive(false);
  IsWaitAD = false;
  StopCoroutine(iShowAD);
  iShowAD = {};
}

void BaseItemCom::ADButtonCB() {
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad || !ItemModel) {
    engine::Log::Error("BaseItemCom: \"ADButton\" carries no ADButton, or the row has no item");
    return;
  }
  const engine::Ref<BaseItemCom> self = this;
  ad->ShowRewardAD(Placement(ItemModel->ID), [self](bool watched) {
    BaseItemCom* row = self.Get();
    if (!watched || !row) return;
    row->ShowAD = false;
    row->StartCoroutine(row->IADCooldown());
    row->AddLV(false);
  });
}

engine::Routine BaseItemCom::IADCooldown() {
  co_await engine::WaitSeconds{kADCooldown};
  ShowAD = true;
  RefreshUI();
}

void BaseItemCom::AddLV(bool ifConsume) {
  if (!ItemModel || ItemModel->IsMax()) return;
  if (!ItemModel->Upgrade(ifConsume)) {
    RefreshUI();
    return;
  }
  RefreshUI();
  AddLVCB();
}

std::string BaseItemCom::ReplaceString(const std::string& s) const {
  if (!ItemModel) return s;
  return Replace(s, Shortest(ItemModel->Value()), Shortest(ItemModel->NextValue()));
}

std::string BaseItemCom::ReplaceString2(const std::string& s) const {
  if (!ItemModel) return s;
  return Replace(s, Percent(ItemModel->Value()), Percent(ItemModel->NextValue()));
}

}  // namespace game
