#include "game/screens/features/BaseAttributeItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/EvolveModel.h"
#include "game/util/CommonExtension.h"

namespace game {

void BaseAttributeItem::ReadFields(BaseAttributeItem& label, engine::FieldReader& fields) {
  int type = 0;
  if (fields.Read("Attribute", type)) label.Attribute = AttributeType{type};
}

std::string BaseAttributeItem::BonusText(const AttributeTypeData& data, float value) {
  if (data.IsScale) return "+" + std::to_string(CommonExtension::NumRound(value * 100)) + "%";
  return "+" + CommonExtension::ToNumString(value, 2);
}

void BaseAttributeItem::Awake() {
  if (const AttributeTypeData* data = EvolveModel::GetAttributeData(Attribute)) {
    Data = *data;
  } else {
    engine::Log::Error("BaseAttributeItem on '" + gameObject().name() + "': no attribute " +
                       std::to_string(static_cast<int>(Attribute)) + " in the attribute table");
    Data.Type = Attribute;
  }
  Name = gameObject().GetComponent<engine::Text>();
  Value = CommonExtension::Find<engine::Text>(gameObject(), "Value");
  if (Name && Data.Name) Name->SetText(*Data.Name);
  if (engine::GameObject* icon = gameObject().Find("Icon")) {
    IconImg = icon->GetComponent<engine::UIImage>();
    if (IconImg) IconImg->SetSprite("Icon/Attribute/" + std::to_string(static_cast<int>(Data.Type)));
  }
}

void BaseAttributeItem::RefreshValue(float value) {
  if (Value) Value->SetText(BonusText(Data, value));
}

}  // namespace game
