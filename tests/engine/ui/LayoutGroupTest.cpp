/*
 * Builds small parents with a layout group, fills them with children, and checks the rectangles
 * that UpdateLayout gives them. Changes to children or to a group's def() take effect at the next
 * UpdateLayout, so each set of expectations follows one. The group places the children, while a
 * ContentSizeFitter, where present, sizes the parent to fit them. Results are read as offsets from
 * the parent's top-left corner, which keeps the parent's own place on screen out of the numbers.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

class LayoutGroupTest : public testing_support::UIFixture {
 protected:
  // The child's rectangle relative to its parent's top-left corner, y down: what a layout
  // author reads off a mock-up.
  Rect FromTopLeft(GameObject* child) {
    // Both rectangles are in screen pixels, so the expected numbers match the authored sizes only
    // while the canvas scale is 1.
    const Rect parent = ui_->ScreenRect(child->parent()->transform());
    const Rect own = ui_->ScreenRect(child->transform());
    return {own.x - parent.x, own.y - parent.y, own.width, own.height};
  }
  // A failure in here is reported at the helper's own lines, so the text in what is needed to tell
  // which element was wrong.
  static void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
  }
};

TEST_F(LayoutGroupTest, AColumnStacksChildrenAndItsFitterGrowsWithThem) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* list = MakeRect("List", canvas, {0, 0}, {500, 100});
  auto* column = list->AddComponent<VerticalLayoutGroup>(LinearLayoutDef{.spacing = 10});
  column->SetPadding({.left = 20, .right = 20, .top = 30, .bottom = 40});
  column->SetChildAlignment(TextAnchor::UpperCenter);
  list->AddComponent<ContentSizeFitter>(ContentSizeFitterDef{.verticalFit = FitMode::PreferredSize});
  GameObject* a = MakeImage("A", list, {}, {200, 100});
  GameObject* b = MakeImage("B", list, {}, {300, 50});
  GameObject* hidden = MakeImage("Hidden", list, {}, {100, 100});
  // An inactive child takes neither height nor spacing; counted, it would add 100 + 10 to the
  // column.
  hidden->SetActive(false);
  GameObject* free = MakeImage("Free", list, {77, 0}, {10, 10});
  free->AddComponent<LayoutElement>(LayoutElementDef{.ignoreLayout = true});
  GameObject* c = MakeImage("C", list, {}, {100, 70});
  ui_->UpdateLayout();

  // The fitter replaces the authored height of 100 with the sum of padding, children and two gaps,
  // which is 310.
  EXPECT_NEAR(ui_->LocalRect(list->transform()).height, 30 + 100 + 10 + 50 + 10 + 70 + 40, 1e-3);
  // Centring works inside the padding: 500 − 20 − 20 leaves 460, so A starts at 20 + (460 − 200) /
  // 2 = 150.
  ExpectRect(FromTopLeft(a), {150, 30, 200, 100}, "A");
  // B starts below A and one gap: 30 + 100 + 10 = 140.
  ExpectRect(FromTopLeft(b), {100, 140, 300, 50}, "B");
  ExpectRect(FromTopLeft(c), {200, 200, 100, 70}, "C");
  EXPECT_EQ(free->transform().rect().anchoredPosition, (Vec2{77, 0})) << "ignored by the layout";

  // The group controls and stretches the widths when told to.
  column->def().childControlWidth = true;
  // With control on, the group sets the widths itself, and expansion gives each child the full
  // inner width: B goes from 300 to 460 and starts at the left padding.
  column->def().childForceExpandWidth = true;
  ui_->UpdateLayout();
  ExpectRect(FromTopLeft(b), {20, 140, 460, 50}, "B stretched");
}

TEST_F(LayoutGroupTest, ARowSharesLeftoverSpaceByFlexibleWeights) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* row = MakeRect("Row", canvas, {0, 0}, {1000, 100});
  row->AddComponent<HorizontalLayoutGroup>(LinearLayoutDef{.spacing = 20, .childControlWidth = true,
                                                           .childControlHeight = true});
  GameObject* fixed = MakeImage("Fixed", row, {}, {});
  fixed->AddComponent<LayoutElement>(LayoutElementDef{.preferredWidth = 200, .preferredHeight = 60});
  GameObject* one = MakeImage("One", row, {}, {});
  one->AddComponent<LayoutElement>(LayoutElementDef{.flexibleWidth = 1});
  GameObject* three = MakeImage("Three", row, {}, {});
  three->AddComponent<LayoutElement>(LayoutElementDef{.flexibleWidth = 3});
  ui_->UpdateLayout();
  // 1000 − 200 − 2 × 20 = 760 left over, shared 1 : 3.
  ExpectRect(FromTopLeft(fixed), {0, 0, 200, 60}, "Fixed");
  // One gets 760 × 1/4 = 190 and starts after Fixed and a gap, at 220. Its height is 0 because the
  // row controls heights and its element asks for none.
  ExpectRect(FromTopLeft(one), {220, 0, 190, 0}, "One");
  // Three starts at 220 + 190 + 20 = 430 and takes 760 × 3/4 = 570, which ends exactly at the
  // row's 1000.
  ExpectRect(FromTopLeft(three), {430, 0, 570, 0}, "Three");
}

TEST_F(LayoutGroupTest, AGridFillsRowsFromItsStartCorner) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* grid = MakeRect("Grid", canvas, {0, 0}, {400, 100});
  auto* layout = grid->AddComponent<GridLayoutGroup>(GridLayoutDef{.cellSize = {100, 80},
                                                                    .spacing = {10, 20},
                                                                    .constraint = GridConstraint::FixedColumnCount,
                                                                    .constraintCount = 3});
  grid->AddComponent<ContentSizeFitter>(ContentSizeFitterDef{.verticalFit = FitMode::PreferredSize});
  std::vector<GameObject*> cells;
  // The images are 1 × 1 so that a cell measuring 100 × 80 can owe its size to the grid alone.
  for (int i = 0; i < 7; ++i) cells.push_back(MakeImage("Cell" + std::to_string(i), grid, {}, {1, 1}));
  ui_->UpdateLayout();
  // Seven cells in three columns need three rows, the last with a single cell.
  EXPECT_NEAR(ui_->LocalRect(grid->transform()).height, 3 * 80 + 2 * 20, 1e-3);

  struct Case {
    GridCorner corner;
    GridAxis axis;
    int cell;
    float x, y;
  };
  // Columns are 100 + 10 apart and rows 80 + 20, so cell 4, in the second row and second column,
  // sits at {110, 100}. From the right corner, cell 0 starts at 2 × 110 = 220 and not at 300: the
  // 320 wide block itself stays at the left of the 400 wide grid. Filling vertically puts cell 1
  // below cell 0.
  const Case cases[] = {
      {GridCorner::UpperLeft, GridAxis::Horizontal, 0, 0, 0},
      {GridCorner::UpperLeft, GridAxis::Horizontal, 4, 110, 100},
      {GridCorner::UpperLeft, GridAxis::Horizontal, 6, 0, 200},
      {GridCorner::UpperRight, GridAxis::Horizontal, 0, 220, 0},
      {GridCorner::LowerLeft, GridAxis::Horizontal, 0, 0, 200},
      {GridCorner::UpperLeft, GridAxis::Vertical, 4, 110, 100},
      {GridCorner::UpperLeft, GridAxis::Vertical, 1, 0, 100},
  };
  for (const Case& c : cases) {
    // Corner and axis are both set for each case, so no case depends on the one before it.
    layout->def().startCorner = c.corner;
    layout->def().startAxis = c.axis;
    ui_->UpdateLayout();
    ExpectRect(FromTopLeft(cells[size_t(c.cell)]), {c.x, c.y, 100, 80},
               "cell " + std::to_string(c.cell) + " corner " + std::to_string(int(c.corner)) + " axis " +
                   std::to_string(int(c.axis)));
  }
}

}  // namespace
}  // namespace engine
