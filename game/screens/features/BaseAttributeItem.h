#pragma once
// A label with a bonus of one attribute: its own text is the attribute's name, the child
// "Value" the bonus ("+5%" for a factor, "+2" or "+2.46" for an amount), and an optional
// "Icon" child the attribute's icon ("Icon/Attribute/" + the attribute number).
//
// Content ("type": "BaseAttributeItem"): "Attribute", the attribute number.

#include <string>

#include "game/screens/features/AttributeLabel.h"

namespace engine {
class UIImage;
}

namespace game {

class BaseAttributeItem : public AttributeLabel {
 public:
  engine::UIImage* IconImg = nullptr;

  // "+5%" for a factor bonus of 0.05 (whole percent), "+2" or "+2.46" for an amount.
  static std::string BonusText(const AttributeTypeData& data, float value);

  void Awake() override;
  void RefreshValue(float value);
};

}  // namespace game
