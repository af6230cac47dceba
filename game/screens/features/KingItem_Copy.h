#pragma once
// A king-list row of the same layout as KingItem whose buttons do nothing and which carries no
// level. No screen uses it.
//
// Content ("type": "KingItem_Copy"): no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"
#include "game/ui/core/ButtonBindings.h"
#include "game/screens/features/KingRowParts.h"

namespace game {

class KingItem_Copy : public engine::Component, public engine::ICloneable, public KingRowParts {
 public:

  void Awake() override;
  void Init();
  void ADButtonBtnCB() {}
  void GoBtnCB() {}
  void OnDestroy() override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<KingItem_Copy>(); }

 private:
  ButtonBindings bindings_;
};

}  // namespace game
