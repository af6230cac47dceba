#pragma once
// Registers the widgets (and the badge widget) under the type names the layouts use, with
// readers of their authored fields. Field names and values, per type (every field optional):
//
//   ADButton           -
//   ButtonHelper       IsChangeSize (true), IsShowSFX (true), IsHasLight (false)
//   UIMaterial         name, keywords ["SHINE_ON", ...]
//   UITool             -
//   LongPressButton    the fields of "Button", LongPressTime (seconds, > 0; 2)
//   CustomButton       the fields of "Button"
//   CustomSelectable   the fields of "Toggle"
//   BaseBuyButton      currencyType "Coin" | "Diamond", Num (price, >= 0)
//   ProgressUI         IsShowFull (false)
//   CurrencyTip        LineNum (>= 0; 2)
//   UIArrow, UIState, LockTimeUI, CustomInputModule, EffectHelper   -
//   RedPoint           IsAlwaysShow (false), ShowNum (false), InputNodeName ("")

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterWidgetComponents(engine::ComponentRegistry& registry);

}  // namespace game
