#pragma once
// A tip listing amounts in two rows, "Group1" and "Group2" (layout groups): one text per
// amount, in the order of the tip's texts; amounts of 0 or less are hidden, the others fill the
// first row up to LineNum texts and the rest go to the second row.
//
// Content ("type": "CurrencyTip"): "LineNum" (texts in the first row, 2).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/Text.h"

namespace game {

class CurrencyTip : public engine::Component, public engine::ICloneable {
 public:
  // "Group1", "Group2".
  std::vector<engine::Ref<engine::GameObject>> Groups;
  // Every text under the tip at creation, in hierarchy order.
  std::vector<engine::Ref<engine::Text>> Currents;
  int LineNum = 2;

  // One amount per text, shown as a plain integer. Amounts beyond the tip's texts are left out.
  void RefreshData(const std::vector<int>& values);
  // The same with the amounts formatted as "1.5K"; a non-zero extraMeat is appended to the first
  // text in green: "12<color=#00ff00>(+3)</color>".
  void RefreshData(const std::vector<int>& values, int extraMeat);

  void Awake() override;
  void OnEnable() override;

  std::unique_ptr<engine::Component> Clone() const override;

 private:
  template <class Format>
  void Layout(const std::vector<int>& values, Format format);
  // Lays both rows out again on the next frame, once the moves of this frame are done.
  void RebuildNextFrame();
};

}  // namespace game
