#pragma once
// The level switcher for testing one map: every main level plays map SelectLv from now on
// (DataContral::TestLv), and the game goes back to the home screen, which starts that level at
// once. As a component it switches at its first frame; the developer panel calls Play.
//
// Content ("type": "SwitchLevel"): "SelectLv" (1).

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
}

namespace game {

class SwitchLevel : public engine::Component {
 public:
  int SelectLv = 1;

  static void ReadFields(SwitchLevel& switcher, engine::FieldReader& fields);
  // Plays map `mapID` as above; false (logged, nothing changes) when there is no such map or
  // the game is still starting.
  static bool Play(int mapID);
  // Main levels play their own maps again.
  static void Clear();

  void Start() override;
};

}  // namespace game
