#include "game/screens/features/BaseAttributeItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/util/CommonExtension.h"

namespace game {

std::string BaseAttributeItem::BonusText(const AttributeTypeData& data, float value) {
  if (data.IsScale) return "+" + std::to_string(CommonExtension::NumRound(value * 100)) + "%";
  return "+" + CommonExtension::ToNumString(value, 2);
}

void BaseAttributeItem::Awake() {
  AttributeLabel::Awake();
  if (engine::GameObject* icon = gameObject().Find("Icon")) {
    IconImg = icon->GetComponent<engine::UIImage>();
    if (IconImg) IconImg->SetSprite("Icon/Attribute/" + std::to_string(static_cast<int>(Data.Type)));
  }
}

void BaseAttributeItem::RefreshValue(float value) {
  if (Value) Value->SetText(BonusText(Data, value));
}

}  // namespace game
