#include "game/devtools/DevTools.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/devtools/DebugPanel.h"
#include "game/ui/core/UIRoot.h"

namespace game {

DevTools* DevTools::Install() {
  if (DevTools* existing = engine::Engine::Current().FindObjectOfType<DevTools>(true)) return existing;
  engine::GameObject* object = engine::GameObject::Create("DevTools");
  engine::GameObject::DontDestroyOnLoad(object);
  return object->AddComponent<DevTools>();
}

void DevTools::Update() {
  if (!engine::Input::Current().GetKeyDown(engine::Key::F12) || !UIRoot::Inst) return;
  if (UIRoot::Inst->Get<DebugPanel>()) {
    UIRoot::Inst->Close<DebugPanel>(true);
  } else {
    UIRoot::Inst->Add<DebugPanel>();
  }
}

}  // namespace game
