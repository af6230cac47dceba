#pragma once
// Replays the particle burst on its object from the start, for layouts and animations that
// trigger an effect by name. PlayUI and PlayNewUI are kept for layouts that bind them; they do
// nothing.
//
// Content ("type": "EffectHelper"): no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"

namespace game {

class EffectHelper : public engine::Component, public engine::ICloneable {
 public:
  void Play();
  void PlayUI() {}
  void PlayNewUI() {}

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EffectHelper>(); }
};

}  // namespace game
