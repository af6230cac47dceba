/*
 * The owner is read again from a weak reference on every call, so once it is destroyed Start only
 * logs a warning, Stop does nothing and IsRunning returns false.
 */
#include "game/core/IEnumeratorItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameSupport.h"

namespace game {

IEnumeratorItem::IEnumeratorItem(engine::Component* owner)
    : OBJ_(owner ? owner : static_cast<engine::Component*>(GameSupport::Inst)) {}

void IEnumeratorItem::Start(engine::Routine routine) {
  engine::Component* owner = OBJ_.Get();
  if (!owner) {
    engine::Log::Warning("IEnumeratorItem: the owner of the routine is gone; not started");
    return;
  }
  // The old routine is stopped first because the next line overwrites the only handle to it.
  if (item.IsValid()) owner->StopCoroutine(item);
  item = owner->StartCoroutine(std::move(routine));
}

void IEnumeratorItem::Stop() {
  if (engine::Component* owner = OBJ_.Get(); owner && item.IsValid()) owner->StopCoroutine(item);
}

bool IEnumeratorItem::IsRunning() const {
  return OBJ_ && item.IsValid() && engine::Engine::Current().routines().IsRunning(item);
}

}  // namespace game
