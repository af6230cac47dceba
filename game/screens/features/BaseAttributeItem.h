#pragma once
// A label with a bonus of one attribute: its own text is the attribute's name, the child
// "Value" the bonus ("+5%" for a factor, "+2" or "+2.46" for an amount), and an optional
// "Icon" child the attribute's icon ("Icon/Attribute/" + the attribute number).
//
// Content ("type": "BaseAttributeItem"): "Attribute", the attribute number.

#include "engine/core/Component.h"
#include "game/config/AttributeType.h"
#include "game/config/AttributeTypeData.h"

namespace engine {
class FieldReader;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class BaseAttributeItem : public engine::Component {
 public:
  AttributeType Attribute{};
  engine::Text* Name = nullptr;
  engine::Text* Value = nullptr;
  engine::UIImage* IconImg = nullptr;
  AttributeTypeData Data;

  static void ReadFields(BaseAttributeItem& label, engine::FieldReader& fields);
  // "+5%" for a factor bonus of 0.05 (whole percent), "+2" or "+2.46" for an amount.
  static std::string BonusText(const AttributeTypeData& data, float value);

  void Awake() override;
  void RefreshValue(float value);
};

}  // namespace game
