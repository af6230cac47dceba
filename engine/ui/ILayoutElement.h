#pragma once
// A component that tells layout groups and size fitters how big its object wants to be. Each
// value is in canvas units; a negative value means "no opinion". When several components of one
// object answer, the one with the highest priority that has an opinion wins, and among equal
// priorities the largest value (see LayoutUtility).

namespace engine {

struct LayoutSizes {
  float min = -1;
  float preferred = -1;
  float flexible = -1;  // share of leftover space, relative to the siblings' shares
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // axis 0 = width, 1 = height. Heights may depend on the object's current width.
  virtual LayoutSizes LayoutInput(int axis) = 0;
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
