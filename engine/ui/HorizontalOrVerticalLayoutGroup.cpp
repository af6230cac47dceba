/*
 * Measures children and hands each a slot, with one code path for rows and columns: `along` tells
 * whether the current axis is the one children follow each other on. ChildSizes gives one child's
 * sizes, Total combines them for both LayoutInput and Arrange, and Arrange shares out the space. A
 * slot and the child in it may differ in size: an uncontrolled child keeps its own size and is
 * aligned within its slot.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(GameObject& child, int axis) const {
  LayoutSizes s;
  // Equal minimum and preferred sizes mean the slot of an uncontrolled child never shrinks below
  // the child.
  if (!Controls(axis)) {
    const float own = child.transform().rect().sizeDelta.*(axis == 0 ? &Vec2::x : &Vec2::y);
    s = {own, own, 0};
  } else {
    s = LayoutUtility::Sizes(child, axis);
  }
  // Applies to uncontrolled children too; their slot grows while they do not.
  if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Total(
    const std::vector<GameObject*>& children, int axis) const {
  const bool along = (axis == 1) == vertical_;
  const float pad = axis == 0 ? padding().Horizontal() : padding().Vertical();
  Totals t;
  for (GameObject* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis);
    // Sizes add up along the row, while across it the largest child decides. Widths 50 and 70 with
    // spacing 10 and padding 5 + 5 total 140 along, but 80 across.
    if (along) {
      t.min += s.min;
      t.preferred += s.preferred;
      t.flexible += s.flexible;
    } else {
      t.min = std::max(t.min, s.min);
      t.preferred = std::max(t.preferred, s.preferred);
      t.flexible = std::max(t.flexible, s.flexible);
    }
  }
  if (along && children.size() > 1) {
    const float gaps = def_.spacing * float(children.size() - 1);
    t.min += gaps;
    t.preferred += gaps;
  }
  t.min += pad;
  t.preferred += pad;
  return t;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::LayoutInput(int axis) {
  const Totals t = Total(LayoutChildren(), axis);
  return {t.min, t.preferred, t.flexible};
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect) {
  std::vector<GameObject*> children = LayoutChildren();
  if (def_.reverseArrangement) std::reverse(children.begin(), children.end());
  // Width goes first because a child's height may depend on the width it has just been given.
  for (int axis = 0; axis < 2; ++axis) {
    const bool along = (axis == 1) == vertical_;
    const float size = axis == 0 ? rect.width : rect.height;
    const float alignment = AlignmentOnAxis(axis);
    auto own = [axis](GameObject& c) {
      const Vec2 d = c.transform().rect().sizeDelta;
      return axis == 0 ? d.x : d.y;
    };
    if (!along) {
      const float inner = size - (axis == 0 ? padding().Horizontal() : padding().Vertical());
      for (GameObject* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        // A child without a flexible share stops at its preferred size, others fill the inner
        // space: with 100 inside, minimum 20 and preferred 60, the slot is 60 or 100. A minimum
        // larger than the space wins and overflows.
        const float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : s.preferred);
        const float start = StartOffset(axis, required, rect);
        if (Controls(axis)) SetChildAlongAxis(*child, axis, start, required);
        else SetChildAlongAxis(*child, axis, start + (required - own(*child)) * alignment);
      }
      continue;
    }
    const Totals t = Total(children, axis);
    float position = axis == 0 ? padding().left : padding().top;
    float perFlexible = 0;
    // The total already includes padding and gaps, so it compares directly with the full size. A
    // surplus of 60 over flexible shares totalling 3 gives 20 per share.
    const float surplus = size - t.preferred;
    if (surplus > 0) {
      if (t.flexible <= 0) {
        const float pad = axis == 0 ? padding().Horizontal() : padding().Vertical();
        // StartOffset adds the padding itself, so it is taken out here to avoid counting it twice.
        position = StartOffset(axis, t.preferred - pad, rect);
      } else {
        perFlexible = surplus / t.flexible;
      }
    }
    // Short of the preferred total, every child gives up the same share of what it could.
    const float shrink = t.min != t.preferred ? Clamp01((size - t.min) / (t.preferred - t.min)) : 1.0f;
    for (GameObject* child : children) {
      const LayoutSizes s = ChildSizes(*child, axis);
      // With size 150 between totals of 100 and 200, shrink is 0.5 and a child of 20 to 60 gets
      // 40. Below the total minimum it is 0, so children keep their minimum and run past the edge.
      const float childSize = Lerp(s.min, s.preferred, shrink) + s.flexible * perFlexible;
      if (Controls(axis)) SetChildAlongAxis(*child, axis, position, childSize);
      else SetChildAlongAxis(*child, axis, position + (childSize - own(*child)) * alignment);
      position += childSize + def_.spacing;
    }
  }
}

void HorizontalOrVerticalLayoutGroup::CopyLinearFrom(const HorizontalOrVerticalLayoutGroup& other) {
  // The direction is not copied: it is fixed by the constructor of the derived class.
  CopyGroupFrom(other);
  def_ = other.def_;
}

}  // namespace engine
