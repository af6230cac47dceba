#pragma once
// Children in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  explicit VerticalLayoutGroup(LinearLayoutDef def = {}) : HorizontalOrVerticalLayoutGroup(true, def) {}
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<VerticalLayoutGroup>();
    copy->CopyLinearFrom(*this);
    return copy;
  }
};

}  // namespace engine
