#include "game/level/CameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GeometryUtility.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace game {

void CameraControl::Awake() {
  Inst = this;
  engine::GameObject* main = gameObject().Find("MoveRoot/Main Camera");
  engine::GameObject* show = gameObject().Find("MoveRoot/ShowCamera");
  if (main) Cam = main->GetComponent<engine::Camera>();
  if (show) ShowCam = show->GetComponent<engine::Camera>();
  if (!Cam) engine::Log::Error("CameraControl: no camera at \"MoveRoot/Main Camera\" under \"" + name() + "\"");
  if (!ShowCam) engine::Log::Error("CameraControl: no camera at \"MoveRoot/ShowCamera\" under \"" + name() + "\"");
  if (show) show->SetActive(false);
  // Fills the planes ahead of the first end of frame, or an early visibility test would run
  // against default planes.
  RefreshPlanes();
}

void CameraControl::OnEnable() { StartCoroutine(RefreshAtEndOfFrame()); }

void CameraControl::OnDestroy() {
  // Another rig may have taken Inst in its own Awake, so only the current holder clears it.
  if (Inst == this) Inst = nullptr;
}

engine::Routine CameraControl::RefreshAtEndOfFrame() {
  while (true) {
    co_await engine::EndOfFrame{};
    RefreshPlanes();
  }
}

void CameraControl::RefreshPlanes() {
  if (engine::Camera* cam = Cam.Get()) mTempCameraPlanes = engine::GeometryUtility::CalculateFrustumPlanes(*cam);
}

engine::Vec3 CameraControl::NearestInMainView(engine::Vec3 world, float margin) const {
  const engine::Camera* cam = Cam.Get();
  if (!cam) return world;
  engine::Vec3 v = cam->WorldToViewportPoint(world);
  v.x = std::clamp(v.x, margin, 1 - margin);
  v.y = std::clamp(v.y, margin, 1 - margin);
  engine::Vec3 at = cam->ViewportToWorldPoint(v);
  at.z = world.z;
  return at;
}

engine::Transform* CameraControl::CamTra() const {
  engine::Camera* cam = Cam.Get();
  return cam ? &cam->transform() : nullptr;
}

void CameraControl::UpdataCamInfo(engine::Vec3 pos, float size) {
  engine::Camera* cam = Cam.Get();
  if (!cam) return;
  cam->transform().SetPosition(pos);
  if (size > 0) cam->SetOrthographicSize(size);
  // Read back after SetPosition because the shakes work on the local position while `pos` is a
  // world position.
  restLocalPosition_ = cam->transform().localPosition();
  hasRest_ = true;
}

void CameraControl::UpdataShowCamInfo(engine::Vec3 pos, float size) {
  engine::Camera* cam = ShowCam.Get();
  if (!cam) return;
  cam->transform().SetPosition(pos);
  // A size of 5 gives a half-height of 3, so the picture is framed closer than the main view.
  if (size > 0) cam->SetOrthographicSize(size * 0.6f);
}

bool CameraControl::Check_WoldPointIsVisableInMainCamera_ByBonds(engine::Vec3 center, engine::Vec3 /*size*/) {
  // Only the centre moves; the member box keeps its size from one call to the next.
  bounds.center = center;
  return engine::GeometryUtility::TestPlanesAABB(mTempCameraPlanes, bounds);
}

void CameraControl::ShakeCam(float time, float strength) {
  engine::Transform* tra = CamTra();
  if (!tra) return;
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  // Completing the old shake first keeps the new one from taking a displaced position as the place
  // to return to.
  tweens.Complete(tra->gameObject());
  auto shake = engine::Tweens::Shake<engine::Vec3>(
      [tra] { return tra->localPosition(); }, [tra](const engine::Vec3& p) { tra->SetLocalPosition(p); },
      engine::Vec3{strength, strength, 0}, time, tweens.manager().random(), 10, 90, true);
  shake->SetEase(engine::Ease::Linear);
  tweens.Play(tra->gameObject(), std::move(shake));
}

void CameraControl::SetCamShakeState(bool state) {
  engine::Transform* tra = CamTra();
  if (!tra) return;
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  // Killed, not completed, since an endless tween has no end to jump to; the next line therefore
  // restores the position by hand.
  tweens.Kill(tra->gameObject());
  // Until UpdataCamInfo has run there is no recorded rest, so x and y go to 0 and the depth is
  // kept.
  tra->SetLocalPosition(hasRest_ ? restLocalPosition_ : engine::Vec3{0, 0, tra->localPosition().z});
  if (!state) return;
  auto shake = engine::Tweens::Shake<engine::Vec3>(
      [tra] { return tra->localPosition(); }, [tra](const engine::Vec3& p) { tra->SetLocalPosition(p); },
      engine::Vec3{0.2f, 0.2f, 0}, 0.3f, tweens.manager().random(), 50, 90, true);
  shake->SetEase(engine::Ease::Linear).SetLoops(engine::Tween::kEndless, engine::LoopType::Incremental);
  tweens.Play(tra->gameObject(), std::move(shake));
}

CamRay CameraControl::GetCamRay() const {
  engine::Transform* tra = CamTra();
  if (!tra) return {};
  return {tra->position(), engine::Vec3{tra->right(), 0}};
}

}  // namespace game
