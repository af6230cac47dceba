#pragma once
// A label with the current value of one attribute: its own text is the attribute's name, the
// child "Value" its value ("105%" for a factor, "34" or "2.46" for an amount: at most two
// decimals). It follows the attribute's changes (Events::OnAttributeRefresh) and redraws
// whenever it is shown.
//
// Content ("type": "AttributeUI"): "Attribute", the attribute number.

#include <string>

#include "game/core/EvtDispatcher.h"
#include "game/screens/features/AttributeLabel.h"

namespace game {

class AttributeUI : public AttributeLabel {
 public:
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
