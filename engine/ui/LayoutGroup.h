#pragma once
// The base of the layout groups: they place their active children (those not ignoring layout)
// inside their own rectangle, less the padding, every layout pass. Placed children get anchors
// at the parent's top-left corner, an anchored position and, when the group controls it, a size.
// A group answers its own preferred size from its children, for a ContentSizeFitter or an outer
// group.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  constexpr bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ICloneable {
 public:
  const Padding& padding() const { return padding_; }
  void SetPadding(Padding padding) { padding_ = padding; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

  // Places the children inside `rect`, this object's own rectangle (local space).
  virtual void Arrange(const Rect& rect) = 0;

 protected:
  std::vector<GameObject*> LayoutChildren() const;
  // 0 (left / top) .. 1 (right / bottom) along an axis, from childAlignment.
  float AlignmentOnAxis(int axis) const;
  // Distance from the top-left inner edge at which a block of `required` (padding excluded)
  // starts, for the alignment along `axis`.
  float StartOffset(int axis, float required, const Rect& rect) const;
  // Places `child` at `position` from this rectangle's top-left corner (x right, y down) and,
  // with size >= 0, sizes it on that axis.
  static void SetChildAlongAxis(GameObject& child, int axis, float position, float size = -1);
  void CopyGroupFrom(const LayoutGroup& other);

 private:
  Padding padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
