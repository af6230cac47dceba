/*
 * Awake resolves the content's paths into objects and hides them; an entry shows them all, and an
 * exit hides them only when no contact remains.
 */
#include "game/level/CustomTriggerEvent.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/FieldReader.h"
#include "game/level/LevelPaths.h"
#include "game/util/CommonExtension.h"

namespace game {

void CustomTriggerEvent::Awake() {
  m_Collider = gameObject().GetComponent<engine::Collider2D>();
  for (const std::string& path : paths_) {
    engine::GameObject* object = LevelPaths::Resolve(gameObject(), path);
    // A path that leads nowhere is logged and left out, and the rest still work.
    if (!object) engine::Log::Warning("CustomTriggerEvent \"" + name() + "\": no object at \"" + path + "\"");
    else DisableOBJList.emplace_back(object);
  }
  SetAll(false);
}

void CustomTriggerEvent::SetAll(bool active) {
  for (const auto& object : DisableOBJList) CommonExtension::SetActiveBetter(object.Get(), active);
}

void CustomTriggerEvent::OnTriggerEnter2D(engine::Collider2D&) { SetAll(true); }

void CustomTriggerEvent::OnTriggerExit2D(engine::Collider2D&) {
  engine::Collider2D* own = m_Collider.Get();
  contacts_.clear();
  // One exit does not mean the trigger is empty, so the remaining contacts decide. Without a
  // collider of its own the list stays empty and the objects are hidden.
  if (own) own->GetContacts(contacts_);
  if (contacts_.empty()) SetAll(false);
}

void CustomTriggerEvent::ReadFields(CustomTriggerEvent& trigger, engine::FieldReader& f) {
  f.Read("DisableOBJList", trigger.paths_);
}

}  // namespace game
