#pragma once
// Paints the camera on the same object in the player's chosen background colour, at its first
// frame and whenever the colour changes (Events::OnColorChange).
//
// Content ("type": "CamColor"): no fields.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/EvtDispatcher.h"

namespace engine {
class Camera;
}

namespace game {

class CamColor : public engine::Component {
 public:
  engine::Ref<engine::Camera> Cam;

  void Start() override;
  void OnDestroy() override;
  void OnColorChange(const EvtArgs& args);

 private:
  void Apply();
  bool subscribed_ = false;
};

}  // namespace game
