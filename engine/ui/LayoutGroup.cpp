/*
 * Shared steps for the concrete groups: collect the participating children in sibling order, turn
 * the alignment into an offset, and write the result into each child's rect data.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
  std::vector<GameObject*> out;
  const GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    if (LayoutUtility::TakesPartInLayout(*child)) out.push_back(child);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Relies on the anchors being numbered row by row from the upper left: value 5 is column 2, row
  // 1, giving 1 and 0.5.
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required, const Rect& rect) const {
  const float space = (axis == 0 ? rect.width : rect.height);
  const float padded = required + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  // Width 200, padding 10 and 30, a centred block of 100: 10 + (200 - 140) * 0.5 = 40. An
  // oversized block makes the spare space negative and overhangs.
  return (axis == 0 ? padding_.left : padding_.top) + (space - padded) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(GameObject& child, int axis, float position, float size) {
  RectTransformData& r = child.transform().rect();
  // Coinciding anchors make sizeDelta the actual size.
  r.anchorMin = {0, 1};
  r.anchorMax = {0, 1};
  if (axis == 0) {
    if (size >= 0) r.sizeDelta.x = size;
    // The anchored position locates the pivot, not the edge: position 40, width 100 and pivot 0.5
    // give 90.
    r.anchoredPosition.x = position + r.sizeDelta.x * r.pivot.x;
  } else {
    if (size >= 0) r.sizeDelta.y = size;
    r.anchoredPosition.y = -position - r.sizeDelta.y * (1 - r.pivot.y);
  }
}

void LayoutGroup::CopyGroupFrom(const LayoutGroup& other) {
  padding_ = other.padding_;
  childAlignment_ = other.childAlignment_;
}

}  // namespace engine
