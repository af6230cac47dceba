#pragma once
// The pointer probe: whether the pointer holds button `button` down somewhere off the UI (a
// drag over the game world). Set while held, cleared when the button is let go.
//
// Content ("type": "Foo"): "button", the pointer button number (0 = the main one).

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
}

namespace game {

class Foo : public engine::Component {
 public:
  bool canmove = false;
  int button = 0;

  static void ReadFields(Foo& probe, engine::FieldReader& fields) ;
  void Update() override;
};

}  // namespace game
