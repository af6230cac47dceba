/*
 * Sets the focus flag at once on enter; on exit, a next-frame action clears it.
 */
#include "game/ui/widgets/UIState.h"

#include "engine/core/Ref.h"
#include "game/util/ToolManager.h"

namespace game {

void UIState::OnPointerEnter(engine::PointerEventData&) { IsFocuse = true; }

void UIState::OnPointerExit(engine::PointerEventData&) {
  // A Ref, because the element may be gone when the action runs.
  const engine::Ref<UIState> self(this);
  ToolManager::DoAction([self] {
    if (UIState* state = self.Get()) state->IsFocuse = false;
  });
}

}  // namespace game
