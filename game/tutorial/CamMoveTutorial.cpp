#include "game/tutorial/CamMoveTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "game/tutorial/CamEventPermeate.h"

namespace game {

CamMoveTutorial::CamMoveTutorial(TutorialPanel* panel, engine::Vec3 pos, Callback onStart)
    : BaseTutorial(panel), CamPos(pos), OnStart(std::move(onStart)) {}

void CamMoveTutorial::Start() {
  if (OnStart) OnStart();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("tutorial: there is no main camera to move; the step is skipped");
    isFinish = true;
    return;
  }
  CamEventPermeate* mover = camera->gameObject().AddComponent<CamEventPermeate>();
  mover->MoveTo(CamPos, [this] { isFinish = true; });
}

void CamMoveTutorial::End() {
  if (engine::Camera* camera = engine::Camera::main()) CamEventPermeate::RemoveFrom(camera->gameObject());
}

}  // namespace game
