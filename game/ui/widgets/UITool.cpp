/*
 * Links raw pointer input to the event system: one method polls for a press and passes it to the
 * selected object's ButtonHelper, the other asks about each touch in turn.
 */
#include "game/ui/widgets/UITool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/widgets/ButtonHelper.h"

namespace game {

bool UITool::HasFocusedObj() {
  engine::EventSystem& events = engine::EventSystem::Get();
  // With no touches the loop body never runs and the answer is false.
  for (const engine::Touch& touch : engine::Input::Current().touches())
    if (events.IsPointerOverGameObject(touch.fingerId)) return true;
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
