#pragma once
// Children in a row, left to right (see HorizontalOrVerticalLayoutGroup).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  explicit HorizontalLayoutGroup(LinearLayoutDef def = {}) : HorizontalOrVerticalLayoutGroup(false, def) {}
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<HorizontalLayoutGroup>();
    copy->CopyLinearFrom(*this);
    return copy;
  }
};

}  // namespace engine
