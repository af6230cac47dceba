#pragma once
// The developer tools' key in developer runs (--dev): F12 opens the developer panel over any
// screen, and closes it again. The game installs it only for such runs; nothing else opens the
// panel (a --open-panel run aside).

#include "engine/core/Component.h"

namespace game {

class DevTools : public engine::Component {
 public:
  // Creates the persistent object that carries the key; a second call returns the first.
  static DevTools* Install();

  void Update() override;
};

}  // namespace game
