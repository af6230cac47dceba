#include "game/ui/widgets/UITool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ButtonHelper.h"

namespace game {

bool UITool::HasFocusedObj() {
  engine::EventSystem& events = engine::EventSystem::Get();
  const engine::Input& input = engine::Input::Current();
  for (const engine::Touch& touch : input.touches())
    if (events.IsPointerOverGameObject(touch.fingerId)) return true;
  // A finger key (Space, a gamepad's buttons) plays the finger without a place of its own: a
  // dialog stops it, as it stops every touch on it. (Overlays that let touches through
  // somewhere, like the tutorial's spotlight, let the finger keys through too.)
  for (const engine::Key key : input.fingerKeys())
    if (input.GetKey(key) || input.GetKeyUp(key)) return UIRoot::Inst && UIRoot::Inst->HasShownPopup();
  return false;
}

void UITool::Update() {
  if (!engine::Input::Current().GetMouseButtonDown(0)) return;
  engine::GameObject* selected = engine::EventSystem::Get().currentSelectedGameObject();
  if (!selected) return;
  ButtonHelper* helper = selected->GetComponent<ButtonHelper>();
  if (!helper) return;
  engine::Log::Debug(selected->name());
  helper->Show();
}

}  // namespace game
