#include "game/screens/SaveFailureToast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/persistence/DataContral.h"
#include "game/screens/LoadPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/TipPanel.h"

namespace game {

void SaveFailureToast::Awake() { engine::GameObject::DontDestroyOnLoad(&gameObject()); }

void SaveFailureToast::Update() {
  const std::uint64_t failures = DataContral::SaveFailures();
  if (failures == seenFailures_ || !UIRoot::Inst) return;
  // The loading screen would hide the toast: it waits until the screen is gone.
  if (const LoadPanel* loading = UIRoot::Inst->Get<LoadPanel>(); loading && loading->gameObject().activeInHierarchy())
    return;
  seenFailures_ = failures;
  const double now = engine::Time::realtimeSinceStartup();
  if (now - lastToast_ < kRepeatSeconds) return;
  lastToast_ = now;
  if (TipPanel* tip = UIRoot::Inst->Add<TipPanel>()) tip->Show(kText, nullptr);
}

}  // namespace game
