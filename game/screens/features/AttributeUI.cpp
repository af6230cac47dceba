#include "game/screens/features/AttributeUI.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Text.h"
#include "game/model/EvolveModel.h"
#include "game/util/CommonExtension.h"

namespace game {

void AttributeUI::ReadFields(AttributeUI& label, engine::FieldReader& fields) {
  int type = 0;
  if (fields.Read("Attribute", type)) label.Attribute = AttributeType{type};
}

std::string AttributeUI::ValueText(const AttributeTypeData& data, float value) {
  if (data.IsScale) return std::to_string(CommonExtension::NumRound(value * 100)) + "%";
  return CommonExtension::ToNumString(value, 2);
}

void AttributeUI::Awake() {
  if (const AttributeTypeData* data = EvolveModel::GetAttributeData(Attribute)) {
    Data = *data;
  } else {
    engine::Log::Error("AttributeUI on '" + gameObject().name() + "': no attribute " +
                       std::to_string(static_cast<int>(Attribute)) + " in the attribute table");
    Data.Type = Attribute;
  }
  Name = gameObject().GetComponent<engine::Text>();
  Value = CommonExtension::Find<engine::Text>(gameObject(), "Value");
  if (Name && Data.Name) Name->SetText(*Data.Name);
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
