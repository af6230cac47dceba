/*
 * Rewrites a count-down text on each free update, computing it anew from the local clock instead
 * of counting down, so no error builds up and the value wraps at midnight by itself.
 */
#include "game/ui/widgets/LockTimeUI.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameSupport.h"
#include "game/util/CommonExtension.h"

namespace game {

void LockTimeUI::Awake() {
  TimeValue = CommonExtension::Find<engine::Text>(gameObject(), "TimeValue");
  GameSupport::AddListener_FreeUpdate(this, &LockTimeUI::OnFreeUpdate);
  registered_ = true;
}

void LockTimeUI::OnDestroy() {
  if (registered_) GameSupport::RemoveListener_FreeUpdate(this, &LockTimeUI::OnFreeUpdate);
  registered_ = false;
}

int LockTimeUI::SecondsToMidnight() {
  const engine::DateTime now = engine::Engine::Current().clock().LocalNow();
  // At 23:59:50 this is 86400 - 86390 = 10. At exactly 00:00:00 it is 86400, so 0 is never
  // returned.
  return kSecondsPerDay - (now.Hour() * 3600 + now.Minute() * 60 + now.Second());
}

void LockTimeUI::OnFreeUpdate() {
  if (engine::Text* text = TimeValue.Get()) text->SetText(CommonExtension::ToTimeStr(SecondsToMidnight()));
}

}  // namespace game
