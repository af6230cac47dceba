#pragma once
// The row of one of the three main items (101 to 103): every level-up is reported as the
// analytics event "upgrade" with the new level and the item's event name. Its value line reads
// "<attribute> now → next" from the item's attribute.

#include "game/screens/features/BaseItemCom.h"

namespace game {

class MainItemCom : public BaseItemCom {
 public:
  void AddLVCB() override;
  std::string ValueStr() const override;
};

}  // namespace game
