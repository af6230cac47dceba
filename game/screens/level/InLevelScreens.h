#pragma once
// The screens shown over a level: the in-level bar (GamePanel), the level card (InfoPanel), the
// skip offer (SkipPanel) and the extra-time offer (DeathPanel). RegisterInLevelScreens makes
// their layouts' component types known; InLevelScreens::InstallLevelHooks lets level play open
// them and lets the home screens close the bar.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterInLevelScreens(engine::ComponentRegistry& registry);

struct InLevelScreens {
  // Connects the level's hooks to these screens:
  //   LevelHooks::OpenGamePanel        UIRoot::Add<GamePanel>()
  //   LevelHooks::OpenInfoPanel        UIRoot::Add<InfoPanel>(); when the card cannot be opened
  //                                    the level starts at once, as nobody could start it
  //   LevelHooks::OpenSkipPanel        UIRoot::Add<SkipPanel>()
  //   LevelHooks::ShowSkipButton       shows the open bar's skip button
  //   HomeScreens::CloseGamePanelHook  UIRoot::Close<GamePanel>(true)
  static void InstallLevelHooks();
  // Clears the hooks above (tests).
  static void ResetLevelHooks();

  // What a paid skip does, from the bar or from the offer: a main level moves on to the next level
  // (saved), the bar and the offer close, and the next main level loads behind the fade mask. The
  // home screen stays open.
  static void SkipLevel();
};

}  // namespace game
