#include "game/level/BaseMap.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/level/CameraControl.h"

namespace game {

engine::Vec3 BaseMap::Pos() const { return transform().position(); }

void BaseMap::Save() {
  engine::GameObject& root = gameObject();
  if (root.childCount() > 0) {
    // Moves the root onto its first child without shifting any child in the world. Moving a parent
    // carries its children along, so their positions are noted first and put back afterwards. With
    // children at x = 5 and 8, the root goes to 5 and they stay at 5 and 8.
    const engine::Vec3 target = root.GetChild(0)->transform().position();
    std::vector<engine::Vec3> kept;
    for (int i = 0; i < root.childCount(); ++i) kept.push_back(root.GetChild(i)->transform().position());
    transform().SetPosition(target);
    for (int i = 0; i < root.childCount(); ++i) root.GetChild(i)->transform().SetPosition(kept[static_cast<size_t>(i)]);
  }
  if (CameraControl::Inst && CameraControl::Inst->Cam) {
    engine::Camera* cam = CameraControl::Inst->Cam.Get();
    CamPos = cam->transform().position();
    CamSize = cam->orthographicSize();
  }
  for (int i = 0; i < root.childCount(); ++i)
    if (auto* sprite = root.GetChild(i)->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingLayer("Game");
  // Read after the move above, so it holds the new root position.
  InitPos = transform().position();
}

void BaseMap::InitTraPos() {
  // A zero vector counts as not set; any other InitPos is kept.
  if (InitPos == engine::Vec3{}) InitPos = transform().position();
}

void BaseMap::ReadFields(BaseMap& map, engine::FieldReader& f) {
  f.Read("InitPos", map.InitPos);
  f.Read("CamPos", map.CamPos);
  float size = map.CamSize;
  if (f.Read("CamSize", size)) {
    if (size < 0) f.Error("CamSize", "expected a half-height of at least 0");
    else map.CamSize = size;
  }
  f.Read("IsChangePower", map.IsChangePower);
  f.Read("MinPower", map.MinPower);
  f.Read("MaxPower", map.MaxPower);
  f.Read("IsChangeAngle", map.IsChangeAngle);
  float angle = map.PushAngle;
  if (f.Read("PushAngle", angle)) {
    // Beyond a right angle either way the row would push into the pan rather than out of it.
    if (angle < 0 || angle > 180) f.Error("PushAngle", "expected an angle from 0 to 180 degrees");
    else map.PushAngle = angle;
  }
  f.Read("IsChangeScreenshotPos", map.IsChangeScreenshotPos);
  f.Read("ScreenshotPosOffset", map.ScreenshotPosOffset);
}

}  // namespace game
