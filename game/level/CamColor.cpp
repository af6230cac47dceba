/*
 * Finds the camera once in Start, paints it and repaints on every colour event; the colour is read
 * afresh from the player record each time, so the event's arguments are ignored.
 */
#include "game/level/CamColor.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/DataContral.h"

namespace game {

void CamColor::Start() {
  Cam = gameObject().GetComponent<engine::Camera>();
  Apply();
  EvtDispatcher::AddListener(Events::OnColorChange, this, &CamColor::OnColorChange);
  // Keeps OnDestroy from removing a listener that was never added, as when the object is destroyed
  // before Start has run.
  subscribed_ = true;
}

void CamColor::OnDestroy() {
  if (subscribed_) EvtDispatcher::RemoveListener(Events::OnColorChange, this, &CamColor::OnColorChange);
}

void CamColor::OnColorChange(const EvtArgs&) { Apply(); }

void CamColor::Apply() {
  engine::Camera* cam = Cam.Get();
  // Without loaded records (a tool scene) the authored background stays.
  if (!cam || !DataContral::Player) return;
  cam->SetBackgroundColor(DataContral::Player->CurrentColor());
}

}  // namespace game
