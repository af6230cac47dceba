#pragma once
// A label with the current value of one attribute: its own text is the attribute's name, the
// child "Value" its value ("105%" for a factor, "34" or "2.46" for an amount: at most two
// decimals). It follows the attribute's changes (Events::OnAttributeRefresh) and redraws
// whenever it is shown.
//
// Content ("type": "AttributeUI"): "Attribute", the attribute number.

#include "engine/core/Component.h"
#include "game/config/AttributeType.h"
#include "game/config/AttributeTypeData.h"
#include "game/core/EvtDispatcher.h"

namespace engine {
class FieldReader;
class Text;
}  // namespace engine

namespace game {

class AttributeUI : public engine::Component {
 public:
  AttributeType Attribute{};
  engine::Text* Name = nullptr;
  engine::Text* Value = nullptr;
  AttributeTypeData Data;

  static void ReadFields(AttributeUI& label, engine::FieldReader& fields);
  // "105%" for a factor of 1.05 (whole percent), "34" or "2.46" for an amount.
  static std::string ValueText(const AttributeTypeData& data, float value);

  void Awake() override;
  void OnEnable() override { RefreshValue(); }
  void OnDestroy() override;
  void RefreshValue();
  void OnAttributeRefresh(const EvtArgs& obj);

 private:
  bool listening_ = false;
};

}  // namespace game
