/*
 * Finds the row's parts and binds both buttons to empty handlers, releasing the bindings when the
 * row is destroyed or Init runs again.
 */
#include "game/screens/features/KingItem_Copy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

void KingItem_Copy::Awake() {
  FindParts(gameObject());
}

void KingItem_Copy::Init() {
  bindings_.UnbindAll();
  const engine::Ref<KingItem_Copy> self = this;
  bindings_.Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  bindings_.Bind(GoBtn, [self] {
    if (self) self->GoBtnCB();
  });
}

void KingItem_Copy::OnDestroy() { bindings_.UnbindAll(); }

}  // namespace game
