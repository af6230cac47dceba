#pragma once
// The screens shown over a level: the in-level bar (GamePanel), the level card (InfoPanel), the
// skip offer (SkipPanel) and the extra-time offer (DeathPanel). RegisterInLevelScreens makes
// their layouts' component types known; level play opens them through GameLevelScreens.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterInLevelScreens(engine::ComponentRegistry& registry);

struct InLevelScreens {
  // What a paid skip does, from the bar or from the offer: a main level moves on to the next level
  // (saved), the bar and the offer close, and the next main level loads behind the fade mask. The
  // home screen stays open.
  static void SkipLevel();
};

}  // namespace game
