#include "game/screens/features/SlotAndItemScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/features/AttributePanel.h"
#include "game/screens/features/AttributeUI.h"
#include "game/screens/features/BaseAttributeItem.h"
#include "game/screens/features/BaseItemCom.h"
#include "game/screens/features/BoxRewardPanel.h"
#include "game/screens/features/LaBaBoxPanel.h"
#include "game/screens/features/MainItemCom.h"
#include "game/ui/core/PanelComponents.h"

namespace game {

void RegisterSlotAndItemScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<LaBaBoxPanel>(registry);
  RegisterPanel<BoxRewardPanel>(registry);
  RegisterPanel<AttributePanel>(registry);
  registry.Register<BaseItemCom>("BaseItemCom", &BaseItemCom::ReadFields);
  registry.Register<MainItemCom>("MainItemCom", [](MainItemCom& row, engine::FieldReader& fields) {
    BaseItemCom::ReadFields(row, fields);
  });
  registry.Register<AttributeUI>("AttributeUI", [](AttributeUI& label, engine::FieldReader& fields) {
    AttributeLabel::ReadFields(label, fields);
  });
  registry.Register<BaseAttributeItem>("BaseAttributeItem", [](BaseAttributeItem& label, engine::FieldReader& fields) {
    AttributeLabel::ReadFields(label, fields);
  });
}

}  // namespace game
