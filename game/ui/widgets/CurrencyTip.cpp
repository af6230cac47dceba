/*
 * Spreads a list of amounts over the texts found in Awake by moving those texts between two row
 * objects. Both RefreshData overloads pass Layout a formatter, and Layout does the hiding, filling
 * and parenting. Since parenting changes the rows, each pass, like each enabling, ends by asking
 * for a layout update through a deferred action.
 */
#include "game/ui/widgets/CurrencyTip.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"
#include "game/util/CommonExtension.h"
#include "game/util/ToolManager.h"

namespace game {

void CurrencyTip::Awake() {
  Groups = {gameObject().Find("Group1"), gameObject().Find("Group2")};
  if (!Groups[0] || !Groups[1]) engine::Log::Error("CurrencyTip on '" + gameObject().name() + "': needs children Group1 and Group2");
  std::vector<engine::Text*> texts;
  // Collected once, before Layout moves texts around, so the index of each text stays fixed
  // whichever row it lands in.
  gameObject().GetComponentsInChildren(texts, true);
  Currents.assign(texts.begin(), texts.end());
}

void CurrencyTip::OnEnable() { RebuildNextFrame(); }

void CurrencyTip::RefreshData(const std::vector<int>& values) {
  Layout(values, [](int v, size_t) { return std::to_string(v); });
}

void CurrencyTip::RefreshData(const std::vector<int>& values, int extraMeat) {
  Layout(values, [extraMeat](int v, size_t i) {
    std::string text = CommonExtension::ToNumString(v, 2);
    // The index is that of the amount, not of the first visible text. With values {0, 12} and
    // extraMeat 3 the first text is hidden before it is formatted, so the 3 appears nowhere.
    if (i == 0 && extraMeat != 0) text += "<color=#00ff00>(+" + CommonExtension::ToNumString(extraMeat, 2) + ")</color>";
    return text;
  });
}

template <class Format>
void CurrencyTip::Layout(const std::vector<int>& values, Format format) {
  engine::GameObject* self = &gameObject();
  // Emptying the rows first makes childCount below count only texts placed in this pass; leftovers
  // would make the first row look full. Hidden texts also stay here, outside the rows.
  for (const engine::Ref<engine::Text>& text : Currents)
    if (text) text->gameObject().SetParent(self, false);

  if (values.size() > Currents.size())
    engine::Log::Warning("CurrencyTip on '" + self->name() + "': " + std::to_string(values.size()) + " amounts for " +
                         std::to_string(Currents.size()) + " texts; the rest are not shown");
  engine::GameObject* first = Groups.size() > 0 ? Groups[0].Get() : nullptr;
  engine::GameObject* second = Groups.size() > 1 ? Groups[1].Get() : nullptr;
  for (size_t i = 0; i < values.size() && i < Currents.size(); ++i) {
    engine::Text* text = Currents[i].Get();
    if (!text) continue;
    engine::GameObject& object = text->gameObject();
    if (values[i] <= 0) {
      CommonExtension::SetActiveBetter(&object, false);
      continue;
    }
    CommonExtension::SetActiveBetter(&object, true);
    text->SetText(format(values[i], i));
    // With LineNum 2, the values {5, 0, 7, 9} put 5 and 7 in the first row and 9 in the second,
    // since the hidden 0 takes no place. If the chosen row is missing, the text stays directly
    // under the tip.
    engine::GameObject* row = first && first->childCount() < LineNum ? first : second;
    if (row) object.SetParent(row, false);
  }
  RebuildNextFrame();
}

void CurrencyTip::RebuildNextFrame() {
  // The action runs later, when the tip may already be destroyed; the Ref lets it notice that,
  // where a captured raw pointer could not.
  const engine::Ref<CurrencyTip> self(this);
  ToolManager::DoAction([self] {
    if (self) engine::UISystem::Get().UpdateLayout();
  });
}

std::unique_ptr<engine::Component> CurrencyTip::Clone() const {
  auto copy = std::make_unique<CurrencyTip>();
  copy->LineNum = LineNum;
  return copy;
}

}  // namespace game
