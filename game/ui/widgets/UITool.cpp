#include "game/ui/widgets/UITool.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UISystem.h"
#include "game/ui/widgets/ButtonHelper.h"

namespace game {

bool UITool::HasFocusedObj() {
  engine::EventSystem& events = engine::EventSystem::Get();
  const engine::Input& input = engine::Input::Current();
  for (const engine::Touch& touch : input.touches())
    if (events.IsPointerOverGameObject(touch.fingerId)) return true;
  // Space plays the finger without a place of its own: it is a finger on the middle of the
  // screen, so that a popup or a full-screen panel stops it as it stops a touch.
  if (input.GetKey(engine::Key::Space) || input.GetKeyUp(engine::Key::Space)) {
    std::vector<engine::RaycastResult> hits;
    events.RaycastAll(engine::UISystem::Get().screenSize() * 0.5f, hits);
    if (!hits.empty()) return true;
  }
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
