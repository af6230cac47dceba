#include "game/ui/widgets/CustomInputModule.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {
namespace {

// Pointer 0 is the mouse in the event system; touches use their finger ids.
constexpr int kMousePointer = 0;

engine::GameObject* EnteredBy(const engine::EventSystem& events, int pointerId) {
  const engine::PointerEventData* data = events.PointerData(pointerId);
  return data ? data->pointerEnter.Get() : nullptr;
}

}  // namespace

engine::GameObject* CustomInputModule::FocusedObj() const {
  const engine::EventSystem& events = engine::EventSystem::Get();
  if (engine::GameObject* object = EnteredBy(events, kMousePointer)) return object;
  for (const engine::Touch& touch : engine::Input::Current().touches())
    if (engine::GameObject* object = EnteredBy(events, touch.fingerId)) return object;
  return nullptr;
}

}  // namespace game
