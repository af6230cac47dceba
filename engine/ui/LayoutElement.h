#pragma once
// Overrides the sizes a layout group reads for this object (any value < 0 leaves the object's
// own answer), or takes the object out of its parent's layout altogether.

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

struct LayoutElementDef {
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;  // above the images', texts' and groups' own answers (0)
};

class LayoutElement : public Component, public ILayoutElement, public ICloneable {
 public:
  explicit LayoutElement(LayoutElementDef def = {}) : def_(def) {}

  const LayoutElementDef& def() const { return def_; }
  LayoutElementDef& def() { return def_; }

  LayoutSizes LayoutInput(int axis) override {
    return axis == 0 ? LayoutSizes{def_.minWidth, def_.preferredWidth, def_.flexibleWidth}
                     : LayoutSizes{def_.minHeight, def_.preferredHeight, def_.flexibleHeight};
  }
  int layoutPriority() const override { return def_.layoutPriority; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(def_); }

 private:
  LayoutElementDef def_;
};

}  // namespace engine
