#pragma once
// The click handlers an object binds to its buttons, kept so that exactly those can be taken off
// again. Buttons are held weakly: one destroyed before the unbinding is skipped.
//
// Panels do not hold one of these: they call BasePanel::Bind, and BasePanel::Close releases the
// lot. A list row or another part that is not a panel keeps its own and unbinds in OnDestroy:
//
//   bindings_.Bind(GoBtn, [self] { if (self) self->GoBtnCB(); });
//   ...
//   void OnDestroy() override { bindings_.UnbindAll(); }

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class ButtonBindings {
 public:
  // Adds `handler` to the button's clicks; a null button is skipped (its lookup already
  // reported it).
  void Bind(engine::Button* button, std::function<void()> handler) {
    if (!button) return;
    bindings_.emplace_back(engine::Ref<engine::Button>(button), button->onClick.AddListener(std::move(handler)));
  }

  void UnbindAll() {
    for (auto& [button, id] : bindings_)
      if (engine::Button* b = button.Get()) b->onClick.RemoveListener(id);
    bindings_.clear();
  }

  bool empty() const { return bindings_.empty(); }

 private:
  std::vector<std::pair<engine::Ref<engine::Button>, engine::UIEvent<>::ListenerId>> bindings_;
};

}  // namespace game
