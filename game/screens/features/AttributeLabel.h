#pragma once
// What the two attribute labels share: the attribute placed on the screen design, its table row
// (looked up at creation), the label's own text showing the attribute's name and the child
// "Value" that each label fills in its own way (AttributeUI, BaseAttributeItem).
//
// Content: "Attribute", the attribute number.

#include "engine/core/Component.h"
#include "game/config/AttributeType.h"
#include "game/config/AttributeTypeData.h"

namespace engine {
class FieldReader;
class Text;
}  // namespace engine

namespace game {

class AttributeLabel : public engine::Component {
 public:
  AttributeType Attribute{};
  engine::Text* Name = nullptr;
  engine::Text* Value = nullptr;
  AttributeTypeData Data;

  static void ReadFields(AttributeLabel& label, engine::FieldReader& fields);

  // Looks the attribute up (an unknown one is logged and keeps only its number) and shows its
  // name.
  void Awake() override;
};

}  // namespace game
