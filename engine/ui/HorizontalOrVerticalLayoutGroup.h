#pragma once
// Lays the children out in a row or a column, in sibling order (or reversed), `spacing` apart.
// Along the row each child gets its preferred size (its own size when the group does not control
// it); leftover space goes to the children's flexible shares, or positions the row by the child
// alignment when nobody is flexible; too little space shrinks children towards their minimum.
// Across the row each child is aligned in the padded rectangle, or stretched to it when the
// group controls and force-expands that axis.

#include "engine/ui/LayoutGroup.h"

namespace engine {

struct LinearLayoutDef {
  float spacing = 0;  // canvas units between neighbours
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  const LinearLayoutDef& def() const { return def_; }
  LinearLayoutDef& def() { return def_; }

  void Arrange(const Rect& rect) override;
  LayoutSizes LayoutInput(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical, LinearLayoutDef def) : def_(def), vertical_(vertical) {}
  void CopyLinearFrom(const HorizontalOrVerticalLayoutGroup& other);

 private:
  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  LayoutSizes ChildSizes(GameObject& child, int axis) const;
  Totals Total(const std::vector<GameObject*>& children, int axis) const;
  bool Controls(int axis) const { return axis == 0 ? def_.childControlWidth : def_.childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? def_.childForceExpandWidth : def_.childForceExpandHeight; }

  LinearLayoutDef def_;
  bool vertical_;
};

}  // namespace engine
