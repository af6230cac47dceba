/*
 * Moves a background layer by a weighted share of the camera's movement. Start chooses the camera,
 * notes its position and begins a routine that runs Follow at the end of each frame. Follow works
 * on the difference to lastCameraPosition and then stores the new position, so each movement is
 * counted once.
 */
#include "game/level/ParallaxBackground.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/level/CameraControl.h"

namespace game {

engine::Transform* ParallaxBackground::mainCameraTrans() const {
  engine::Component* cam = camera_.Get();
  return cam ? &cam->transform() : nullptr;
}

void ParallaxBackground::Start() {
  // The camera of the level's rig comes first; the engine's main camera stands in when there is no
  // rig or it has no camera.
  engine::Camera* cam = CameraControl::Inst && CameraControl::Inst->Cam ? CameraControl::Inst->Cam.Get() : engine::Camera::main();
  camera_ = cam;
  if (engine::Transform* t = mainCameraTrans()) lastCameraPosition = t->position();
  MeasureSprite();
  started_ = true;
  StartCoroutine(FollowAtEndOfFrame());
}

// started_ keeps an enable that comes before Start from launching a second routine beside Start's
// own, which would be one too many.
void ParallaxBackground::OnEnable() {
  // Routines stop when the object is deactivated; coming back resumes the following.
  if (started_) StartCoroutine(FollowAtEndOfFrame());
}

void ParallaxBackground::MeasureSprite() {
  textureUnitSizeX = 0;
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
    textureUnitSizeX = std::abs(sprite->size().x * transform().localScale().x);
}

engine::Routine ParallaxBackground::FollowAtEndOfFrame() {
  while (true) {
    co_await engine::EndOfFrame{};
    Follow();
  }
}

void ParallaxBackground::Follow() {
  engine::Transform* cam = mainCameraTrans();
  if (!cam) return;
  // A width still at 0 is measured again on each call, so a size that becomes known after Start is
  // picked up.
  if (textureUnitSizeX <= 0) MeasureSprite();
  const engine::Vec3 now = cam->position();
  const engine::Vec3 delta = now - lastCameraPosition;
  engine::Vec3 p = transform().position();
  // With a weight of 0.25, a camera move of 4 shifts the layer by 1 and leaves it 3 behind. If the
  // sprite is 12 wide and both began at the same x, the fourth such move opens a gap of 12 and the
  // layer jumps to the camera's x.
  p.x += delta.x * followWeight.x;
  p.y += delta.y * followWeight.y;
  if (textureUnitSizeX > 0 && std::abs(now.x - p.x) >= textureUnitSizeX) p.x = now.x;
  transform().SetPosition(p);
  lastCameraPosition = now;
}

void ParallaxBackground::ReastSize() {
  auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  const engine::Vec2 own = sprite->spriteSize();
  if (own.y <= 0) return;
  sprite->SetSize({sprite->size().x, own.y});
}

void ParallaxBackground::ReadFields(ParallaxBackground& layer, engine::FieldReader& f) {
  f.Read("followWeight", layer.followWeight);
}

}  // namespace game
