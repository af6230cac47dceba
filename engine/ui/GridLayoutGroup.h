#pragma once
// Lays the children out in cells of one size, row by row (or column by column) from a start
// corner. The number of columns follows from the constraint: a fixed column count, a fixed row
// count, or as many as fit the width (Flexible). The block of cells is placed in the padded
// rectangle by the child alignment. Preferred size: what the cells need, for a content size
// fitter on a scroll view's content.

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayoutDef {
  Vec2 cellSize{100, 100};  // canvas units
  Vec2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;  // fill rows first
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // >= 1
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  explicit GridLayoutGroup(GridLayoutDef def = {}) : def_(def) {}

  const GridLayoutDef& def() const { return def_; }
  GridLayoutDef& def() { return def_; }

  void Arrange(const Rect& rect) override;
  LayoutSizes LayoutInput(int axis) override;
  std::unique_ptr<Component> Clone() const override;

 private:
  // Columns and rows for `count` cells in a rectangle of `size`.
  void CellCounts(int count, Vec2 size, int& columns, int& rows) const;
  int FixedCount() const { return def_.constraintCount > 0 ? def_.constraintCount : 1; }

  GridLayoutDef def_;
};

}  // namespace engine
