#pragma once
// The slot machine with its box reward, and the item and attribute screens. One call registers
// their panels and components with the content registry.
//
//   LaBaBoxPanel, BoxRewardPanel, AttributePanel                           (panels)
//   BaseItemCom, MainItemCom ("Item"), AttributeUI, BaseAttributeItem ("Attribute")

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterSlotAndItemScreens(engine::ComponentRegistry& registry);

}  // namespace game
