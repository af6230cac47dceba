#pragma once
// The tutorial's helper on the main camera, for steps about the level rather than the UI:
//   - a world target: SetTarget(t, action) waits for the player's next press that reaches the
//     level (through the spotlight's open hole, or the Space key), runs `action` once and
//     forgets it; presses that land on the UI do not count;
//   - a camera glide: MoveTo(pos, action) moves the camera to `pos` over 1 s of game time, then
//     runs `action`.
// The overlay adds it when it needs it and takes it off again (RemoveFrom).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CamEventPermeate : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 1;

  engine::Ref<engine::GameObject> target;
  std::function<void()> ClickCB;

  void SetTarget(engine::GameObject* t, std::function<void()> action);
  void MoveTo(engine::Vec3 pos, std::function<void()> action);
  // A hit on a level object: nothing to do (the press itself is what counts).
  void Click(float hitDistance) { (void)hitDistance; }
  void OnPickItem(float hitDistance);

  // Stops the glides and takes every CamEventPermeate off `camera`.
  static void RemoveFrom(engine::GameObject& camera);

  void Update() override;
};

}  // namespace game
