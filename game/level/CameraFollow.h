#pragma once
// Keeps its object on a target plus an offset, every physics step: half of the remaining way
// per step when smooth, else exactly. A general scene helper; the level scene does not use it.
//
// Content ("type": "CameraFollow"): "player": a path to the target from this object
// ("../Meat"), "offset": [x, y, z] [0, 0, 0], "smooth": true.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/GameContext.h"

namespace engine {
class FieldReader;
}

namespace game {

class CameraFollow : public engine::Component {
 public:
  static inline ContextPtr<CameraFollow> inst;

  engine::Ref<engine::GameObject> player;
  engine::Vec3 offset;
  bool smooth = true;
  bool IsStop = false;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Places the object on the target at once.
  void ApplyOffect();
  // Stops the routine started here last, then starts `routine`.
  void StartIEnumerator(engine::Routine routine);

  static void ReadFields(CameraFollow& follow, engine::FieldReader& fields);

 private:
  bool Target(engine::Vec3& out) const;

  std::string playerPath_;
  engine::RoutineHandle routine_;
};

}  // namespace game
