#pragma once
// The level scene's camera rig: the main camera the player sees, against whose view the meat is
// judged, and the show camera, which stays inactive and is only rendered on demand (the finish
// screen's picture of the level). Children: "MoveRoot/Main Camera" and "MoveRoot/ShowCamera".
//
// Visibility tests use the main camera's view volume as it was at the end of the previous frame
// (the planes are refreshed at every end of frame), with a box of 10 × 10 × 10 around the point,
// so a point up to 5 units outside the view still counts as visible.
//
// Content ("type": "CameraControl"): no fields.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Plane.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class Camera;
}

namespace game {

enum class FreeCameraType { Normal = 0 };

struct CamRay {
  engine::Vec3 origin;
  engine::Vec3 direction;
};

class CameraControl : public engine::Component {
 public:
  static inline CameraControl* Inst = nullptr;

  // Side of the box a visibility test puts around its point, world units.
  static constexpr float kVisibilityBox = 10;

  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::Camera> ShowCam;
  FreeCameraType m_CameraType = FreeCameraType::Normal;
  std::array<engine::Plane, 6> mTempCameraPlanes{};
  engine::Bounds bounds = engine::Bounds::FromCenterSize({}, {kVisibilityBox, kVisibilityBox, kVisibilityBox});

  // Main camera at `pos` with half-height `size` (a size of 0 or less keeps the current one).
  void UpdataCamInfo(engine::Vec3 pos, float size);
  // Show camera at `pos` with half-height 0.6 × `size`.
  void UpdataShowCamInfo(engine::Vec3 pos, float size);
  // Whether a 10-unit box around `center` meets the main camera's view of the last frame.
  // `size` is not used: the box is always 10 × 10 × 10.
  bool Check_WoldPointIsVisableInMainCamera_ByBonds(engine::Vec3 center, engine::Vec3 size);
  // The point of the main camera's view nearest to `world`, kept `margin` (a share of the
  // view, 0..0.5) inside its edges: where a cue about something out of view is shown. The
  // point itself without a main camera.
  engine::Vec3 NearestInMainView(engine::Vec3 world, float margin) const;
  // Recomputes the planes from the main camera now (the end of every frame does it too).
  void RefreshPlanes();

  // Shakes of the main camera: each finishes a running shake first; linear, vibrato 10,
  // randomness 90°, fading out; the camera comes back to where it was.
  void ShakeCam(float time, float strength);
  void ShakeCam() { ShakeCam(1, 0.25f); }
  void ShakeCamViolent() { ShakeCam(2, 0.6f); }
  // Stops every shake and puts the camera back on its framed position; true starts an endless
  // tremble (0.3 s cycles, strength 0.2, vibrato 50).
  void SetCamShakeState(bool state);

  // A ray from the main camera along its right axis.
  CamRay GetCamRay() const;
  void Init() {}
  void ResetCamera() {}

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine RefreshAtEndOfFrame();
  engine::Transform* CamTra() const;

  engine::Vec3 restLocalPosition_;
  bool hasRest_ = false;
};

}  // namespace game
