/*
 * Ties layout type names to widget classes and to the lambdas that fill in their fields. Widgets
 * built on the engine's button or toggle borrow the engine's own readers through a private
 * registry; the others read straight into their members. Numbers with a lower limit go through a
 * local first, so a rejected value is reported and the widget keeps its default.
 */
#include "game/ui/widgets/WidgetRegistry.h"

#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RegisterUIComponents.h"
#include "game/ui/badges/RedPoint.h"
#include "game/ui/widgets/ADButton.h"
#include "game/ui/widgets/BaseBuyButton.h"
#include "game/ui/widgets/ButtonHelper.h"
#include "game/ui/widgets/CurrencyTip.h"
#include "game/ui/widgets/CustomButton.h"
#include "game/ui/widgets/CustomInputModule.h"
#include "game/ui/widgets/CustomSelectable.h"
#include "game/ui/widgets/EffectHelper.h"
#include "game/ui/widgets/LockTimeUI.h"
#include "game/ui/widgets/LongPressButton.h"
#include "game/ui/widgets/ProgressUI.h"
#include "game/ui/widgets/UIArrow.h"
#include "game/ui/widgets/UIMaterial.h"
#include "game/ui/widgets/UIState.h"
#include "game/ui/widgets/UITool.h"

namespace game {
namespace {

// The engine's own readers of the button and toggle fields, so that the widgets derived from
// them read their content exactly as "Button" and "Toggle" do.
const engine::ComponentRegistry& EngineUIReaders() {
  // Built on the first call and kept for the life of the program, so the engine's readers are
  // registered here just once, however many widgets are read.
  static const engine::ComponentRegistry readers = [] {
    engine::ComponentRegistry r;
    engine::RegisterUIComponents(r);
    return r;
  }();
  return readers;
}

// Lets the engine create a throwaway Button from the same fields and copies only its selectable
// definition. The temporary is destroyed on return, so nothing may keep a pointer into it. If
// creation yields no Button, the widget's definition stays as it was.
void ReadButtonFields(engine::Button& button, engine::FieldReader& f) {
  std::unique_ptr<engine::Component> read = EngineUIReaders().Create("Button", f);
  if (auto* b = dynamic_cast<engine::Button*>(read.get())) button.selectableDef() = b->selectableDef();
}

// Works like ReadButtonFields, but a toggle has a second definition of its own, and both must be
// copied.
void ReadToggleFields(engine::Toggle& toggle, engine::FieldReader& f) {
  std::unique_ptr<engine::Component> read = EngineUIReaders().Create("Toggle", f);
  if (auto* t = dynamic_cast<engine::Toggle*>(read.get())) {
    toggle.selectableDef() = t->selectableDef();
    toggle.def() = t->def();
  }
}

}  // namespace

void RegisterWidgetComponents(engine::ComponentRegistry& r) {
  r.Register<ADButton>("ADButton");
  r.Register<ButtonHelper>("ButtonHelper", [](ButtonHelper& h, engine::FieldReader& f) {
    f.Read("IsChangeSize", h.IsChangeSize);
    f.Read("IsShowSFX", h.IsShowSFX);
    f.Read("IsHasLight", h.IsHasLight);
  });
  r.Register<UIMaterial>("UIMaterial", [](UIMaterial& m, engine::FieldReader& f) {
    std::string name;
    // The name has to be read before the keywords: SetMaterial clears the keyword set, so the
    // reverse order would lose every keyword just enabled.
    if (f.Read("name", name)) m.SetMaterial(name);
    std::vector<std::string> keywords;
    if (f.Read("keywords", keywords))
      for (const std::string& k : keywords) m.EnableKeyword(k);
  });
  r.Register<UITool>("UITool");
  r.Register<LongPressButton>("LongPressButton", [](LongPressButton& b, engine::FieldReader& f) {
    ReadButtonFields(b, f);
    // Starts from the default and is stored only if above 0. A value of 0 is reported as an error
    // and LongPressTime keeps its 2 seconds.
    float seconds = b.LongPressTime;
    if (f.Read("LongPressTime", seconds)) {
      if (seconds > 0) b.LongPressTime = seconds;
      else f.Error("LongPressTime", "expected seconds above 0, found " + std::to_string(seconds));
    }
  });
  r.Register<CustomButton>("CustomButton", [](CustomButton& b, engine::FieldReader& f) { ReadButtonFields(b, f); });
  r.Register<CustomSelectable>("CustomSelectable", [](CustomSelectable& s, engine::FieldReader& f) { ReadToggleFields(s, f); });
  r.Register<BaseBuyButton>("BaseBuyButton", [](BaseBuyButton& b, engine::FieldReader& f) {
    f.ReadEnum("currencyType", b.currencyType, {{"Coin", CurrencyType::Coin}, {"Diamond", CurrencyType::Diamond}});
    float price = b.Num;
    if (f.Read("Num", price)) {
      // Zero is a valid price here, unlike the press time above; only negative values are refused.
      if (price >= 0) b.Num = price;
      else f.Error("Num", "expected a price of at least 0, found " + std::to_string(price));
    }
  });
  r.Register<ProgressUI>("ProgressUI", [](ProgressUI& p, engine::FieldReader& f) { f.Read("IsShowFull", p.IsShowFull); });
  r.Register<CurrencyTip>("CurrencyTip", [](CurrencyTip& t, engine::FieldReader& f) {
    int n = t.LineNum;
    if (f.Read("LineNum", n)) {
      // A LineNum of 0 is accepted; -1 is reported and the default of 2 stays.
      if (n >= 0) t.LineNum = n;
      else f.Error("LineNum", "expected at least 0, found " + std::to_string(n));
    }
  });
  r.Register<UIArrow>("UIArrow");
  r.Register<UIState>("UIState");
  r.Register<LockTimeUI>("LockTimeUI");
  r.Register<CustomInputModule>("CustomInputModule");
  r.Register<EffectHelper>("EffectHelper");
  r.Register<RedPoint>("RedPoint", [](RedPoint& p, engine::FieldReader& f) {
    f.Read("IsAlwaysShow", p.IsAlwaysShow);
    f.Read("ShowNum", p.ShowNum);
    f.Read("InputNodeName", p.InputNodeName);
  });
}

}  // namespace game
