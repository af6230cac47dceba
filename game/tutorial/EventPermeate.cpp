#include "game/tutorial/EventPermeate.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace game {
namespace {

bool IsUnder(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

}  // namespace

void EventPermeate::SetTarget(engine::GameObject* t, std::function<void()> action) {
  target = t;
  ClickCB = std::move(action);
}

void EventPermeate::OnPointerClick(engine::PointerEventData& data) {
  engine::GameObject* goal = target.Get();
  if (!goal || !ClickCB) return;
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Get().RaycastAll(data.position, hits);
  for (const engine::RaycastResult& hit : hits) {
    // The overlay's own graphics are what was tapped; look below them.
    if (!hit.gameObject || IsUnder(hit.gameObject, gameObject())) continue;
    if (!IsUnder(hit.gameObject, *goal)) continue;
    engine::EventSystem::ExecuteHierarchy<engine::IPointerClickHandler>(
        hit.gameObject, [&data](engine::IPointerClickHandler& h) { h.OnPointerClick(data); });
    std::function<void()> cb = std::move(ClickCB);
    ClickCB = nullptr;
    if (cb) cb();
    return;
  }
}

void EventPermeate::OnSubmit() { engine::Log::Debug("1"); }

}  // namespace game
