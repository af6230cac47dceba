#pragma once
// The home screens: the home screen (MainPanel) and the two bacon popups (BaconBoxPanel,
// BaconEmptyPanel). RegisterHomeScreens makes their layouts' component types known;
// HomeScreens::InstallLevelHooks lets level play open the empty-bacon popup.
//
// The home screen's entries open the screens of the other groups through HomeScreens. Screens
// whose classes are part of this build are opened by type; the others go through the hooks
// below until they can be named here. An unset hook falls back to the panel registered under
// that class name (RegisterPanel<T>), and without one the entry logs that its screen is not in
// this build and does nothing.

#include <functional>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterHomeScreens(engine::ComponentRegistry& registry);

class HomeScreens {
 public:
  // UIRoot::Inst->Add<SharePanel>(): the share rewards.
  static inline std::function<void()> OpenSharePanelHook;
  // UIRoot::Inst->Add<YearPanel>(): the New Year ladder.
  static inline std::function<void()> OpenYearPanelHook;
  // UIRoot::Inst->Add<DayTaskPanel>(): the daily tasks.
  static inline std::function<void()> OpenDayTaskPanelHook;
  // UIRoot::Inst->Close<GamePanel>(true): the in-level bar, closed when the player gives up a
  // level for want of bacon.
  static inline std::function<void()> CloseGamePanelHook;

  static void OpenSettingPanel();
  static void OpenLevelPanel();
  static void OpenSkinPanel();
  static void OpenSharePanel();
  static void OpenYearPanel();
  static void OpenDayChallengePanel();
  static void OpenKingPanel();
  static void OpenDayTaskPanel();
  static void CloseGamePanel();

  // Connects LevelHooks::OpenBaconEmptyPanel to UIRoot::Inst->Add<BaconEmptyPanel>().
  static void InstallLevelHooks();
  // Clears the hooks above (tests).
  static void ResetHooks();

 private:
  // The hook if set, else the panel registered as `panelName`; false when neither exists.
  static bool Open(const std::function<void()>& hook, std::string_view panelName);
};

}  // namespace game
