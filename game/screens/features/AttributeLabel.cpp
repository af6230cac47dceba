#include "game/screens/features/AttributeLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Text.h"
#include "game/model/EvolveModel.h"
#include "game/util/CommonExtension.h"

namespace game {

void AttributeLabel::ReadFields(AttributeLabel& label, engine::FieldReader& fields) {
  int type = 0;
  if (fields.Read("Attribute", type)) label.Attribute = AttributeType{type};
}

void AttributeLabel::Awake() {
  if (const AttributeTypeData* data = EvolveModel::GetAttributeData(Attribute)) {
    Data = *data;
  } else {
    engine::Log::Error(gameObject().name() + ": no attribute " + std::to_string(static_cast<int>(Attribute)) +
                       " in the attribute table");
    Data.Type = Attribute;
  }
  Name = gameObject().GetComponent<engine::Text>();
  Value = CommonExtension::Find<engine::Text>(gameObject(), "Value");
  if (Name && Data.Name) Name->SetText(*Data.Name);
}

}  // namespace game
