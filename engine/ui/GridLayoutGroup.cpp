/*
 * Derives column and row counts from the constraint and the number of children, then turns each
 * child's index into a cell position. LayoutInput answers one axis at a time: the width needs no
 * current size, while a Flexible height reads the object's current width, so that width has to be
 * settled first. Arrange works from the rectangle it is given instead. An empty grid still asks
 * for at least one cell but places nothing.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Rounds up so that a partly filled line counts as a whole one: 7 cells in lines of 3 give 9 / 3 =
// 3 lines.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

}  // namespace

void GridLayoutGroup::CellCounts(int count, Vec2 size, int& columns, int& rows) const {
  columns = rows = 1;
  switch (def_.constraint) {
    case GridConstraint::FixedColumnCount:
      columns = FixedCount();
      rows = std::max(1, CeilDiv(count, columns));
      return;
    case GridConstraint::FixedRowCount:
      rows = FixedCount();
      columns = std::max(1, CeilDiv(count, rows));
      return;
    case GridConstraint::Flexible: {
      // The last cell needs no gap after it, so one gap is added to the space before dividing: 320
      // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps float
      // rounding from losing a cell that fits exactly.
      auto fit = [](float space, float cell, float gap) {
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
      };
      columns = fit(size.x - padding().Horizontal(), def_.cellSize.x, def_.spacing.x);
      rows = fit(size.y - padding().Vertical(), def_.cellSize.y, def_.spacing.y);
      return;
    }
  }
}

LayoutSizes GridLayoutGroup::LayoutInput(int axis) {
  const int n = static_cast<int>(LayoutChildren().size());
  int columns = 1, rows = 1;
  // A Flexible grid asks for a roughly square block, 10 children giving 4 columns, without reading
  // its current width, which this very answer may decide.
  if (axis == 0) {
    if (def_.constraint == GridConstraint::FixedColumnCount) columns = FixedCount();
    else if (def_.constraint == GridConstraint::FixedRowCount) columns = std::max(1, CeilDiv(n, FixedCount()));
    else columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(float(n)))));
    // Takes back the gap after the last column: 3 columns of 100 with spacing 10 need 330 - 10 =
    // 320, plus padding. Minimum and preferred are equal because cells do not shrink.
    const float w = padding().Horizontal() + (def_.cellSize.x + def_.spacing.x) * columns - def_.spacing.x;
    return {w, w, -1};
  }
  if (def_.constraint == GridConstraint::FixedColumnCount) {
    rows = std::max(1, CeilDiv(n, FixedCount()));
  } else if (def_.constraint == GridConstraint::FixedRowCount) {
    rows = FixedCount();
  } else {
    // As many columns as the current width holds.
    int fitColumns = 1, unused = 1;
    const Rect own = UISystem::Get().LocalRect(transform());
    // The height is passed as 0 because the row count that comes back is discarded.
    CellCounts(n, {own.width, 0}, fitColumns, unused);
    rows = std::max(1, CeilDiv(n, fitColumns));
  }
  const float h = padding().Vertical() + (def_.cellSize.y + def_.spacing.y) * rows - def_.spacing.y;
  return {h, h, -1};
}

void GridLayoutGroup::Arrange(const Rect& rect) {
  const std::vector<GameObject*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  CellCounts(n, {rect.width, rect.height}, columns, rows);
  const bool rowsFirst = def_.startAxis == GridAxis::Horizontal;
  const int perLine = std::max(1, rowsFirst ? columns : rows);
  int usedColumns, usedRows;
  // The block is measured by the columns or rows in use, not by those that would fit: 3 children
  // where 5 columns fit use 3, so the alignment centres 3 columns.
  if (rowsFirst) {
    usedColumns = std::clamp(columns, 1, n);
    usedRows = std::clamp(rows, 1, CeilDiv(n, perLine));
  } else {
    usedRows = std::clamp(rows, 1, n);
    usedColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
  }
  const Vec2 required{usedColumns * def_.cellSize.x + (usedColumns - 1) * def_.spacing.x,
                      usedRows * def_.cellSize.y + (usedRows - 1) * def_.spacing.y};
  const Vec2 start{StartOffset(0, required.x, rect), StartOffset(1, required.y, rect)};
  const bool fromRight = def_.startCorner == GridCorner::UpperRight || def_.startCorner == GridCorner::LowerRight;
  const bool fromBottom = def_.startCorner == GridCorner::LowerLeft || def_.startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 per line, child 5 lands in column 2, row 1 when rows fill first, and in column 1, row
    // 2 when columns do.
    int x = rowsFirst ? i % perLine : i / perLine;
    int y = rowsFirst ? i / perLine : i % perLine;
    // Mirrors within the used block, so child 0 of 3 used columns goes to column 2 and a partial
    // line leaves its hole on the left.
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    SetChildAlongAxis(*children[size_t(i)], 0, start.x + (def_.cellSize.x + def_.spacing.x) * x, def_.cellSize.x);
    SetChildAlongAxis(*children[size_t(i)], 1, start.y + (def_.cellSize.y + def_.spacing.y) * y, def_.cellSize.y);
  }
}

std::unique_ptr<Component> GridLayoutGroup::Clone() const {
  // Padding and child alignment live in the base class, so the constructor does not carry them
  // over.
  auto copy = std::make_unique<GridLayoutGroup>(def_);
  copy->CopyGroupFrom(*this);
  return copy;
}

}  // namespace engine
