#include "game/tutorial/CamEventPermeate.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/ui/widgets/UITool.h"

namespace game {

void CamEventPermeate::SetTarget(engine::GameObject* t, std::function<void()> action) {
  target = t;
  ClickCB = std::move(action);
}

void CamEventPermeate::MoveTo(engine::Vec3 pos, std::function<void()> action) {
  engine::Transform* camera = &transform();
  auto glide = engine::Tweens::To<engine::Vec3>([camera] { return camera->position(); },
                                                [camera](const engine::Vec3& p) { camera->SetPosition(p); }, pos,
                                                kMoveSeconds);
  glide->OnComplete(std::move(action));
  // Keyed by this component: taking it off the camera stops the glide with it.
  engine::TweenSystem::Get().Play(*this, std::move(glide));
}

void CamEventPermeate::OnPickItem(float hitDistance) {
  engine::Log::Debug("distance:" + std::to_string(hitDistance));
}

void CamEventPermeate::RemoveFrom(engine::GameObject& camera) {
  std::vector<CamEventPermeate*> helpers;
  for (const auto& c : camera.components())
    if (auto* helper = dynamic_cast<CamEventPermeate*>(c.get()); helper && !helper->IsDestroying()) helpers.push_back(helper);
  for (CamEventPermeate* helper : helpers) {
    engine::TweenSystem::Get().Kill(*helper);
    helper->ClickCB = nullptr;
    engine::GameObject::Destroy(helper);
  }
}

void CamEventPermeate::Update() {
  if (!ClickCB) return;
  // The same test the level uses to decide whether a press lifts the pan.
  if (!engine::Input::Current().GetPrimaryPressDown() || UITool::HasFocusedObj()) return;
  std::function<void()> cb = std::move(ClickCB);
  ClickCB = nullptr;
  cb();
}

}  // namespace game
