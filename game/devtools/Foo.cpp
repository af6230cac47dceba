#include "game/devtools/Foo.h"

#include "engine/input/Input.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/EventSystem.h"

namespace game {

void Foo::ReadFields(Foo& probe, engine::FieldReader& fields) { fields.Read("button", probe.button); }

void Foo::Update() {
  const engine::Input& input = engine::Input::Current();
  if (input.GetMouseButton(button) && !engine::EventSystem::Get().IsPointerOverGameObject()) canmove = true;
  if (input.GetMouseButtonUp(button)) canmove = false;
}

}  // namespace game
