#include "game/screens/features/AttributeUI.h"

#include <any>

#include "engine/ui/Text.h"
#include "game/model/EvolveModel.h"
#include "game/util/CommonExtension.h"

namespace game {

std::string AttributeUI::ValueText(const AttributeTypeData& data, float value) {
  if (data.IsScale) return std::to_string(CommonExtension::NumRound(value * 100)) + "%";
  return CommonExtension::ToNumString(value, 2);
}

void AttributeUI::Awake() {
  AttributeLabel::Awake();
  EvtDispatcher::AddListener(Events::OnAttributeRefresh, this, &AttributeUI::OnAttributeRefresh);
  listening_ = true;
}

void AttributeUI::OnDestroy() {
  if (listening_) EvtDispatcher::RemoveListener(Events::OnAttributeRefresh, this, &AttributeUI::OnAttributeRefresh);
  listening_ = false;
}

void AttributeUI::RefreshValue() {
  if (Value) Value->SetText(ValueText(Data, EvolveModel::GetAttribute(Attribute)));
}

void AttributeUI::OnAttributeRefresh(const EvtArgs& obj) {
  const AttributeType* type = obj.empty() ? nullptr : std::any_cast<AttributeType>(&obj.front());
  if (type && *type == Attribute) RefreshValue();
}

}  // namespace game
