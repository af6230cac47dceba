#pragma once
// The home screens: the home screen (MainPanel) and the two bacon popups (BaconBoxPanel,
// BaconEmptyPanel). RegisterHomeScreens makes their layouts' component types known.
//
// The home screen's entries open the screens of the other groups through HomeScreens, each with
// UIRoot::Inst->Add<T>().

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterHomeScreens(engine::ComponentRegistry& registry);

class HomeScreens {
 public:
  static void OpenSettingPanel();
  static void OpenLevelPanel();
  static void OpenSkinPanel();
  static void OpenSharePanel();
  static void OpenYearPanel();
  static void OpenDayChallengePanel();
  static void OpenKingPanel();
  static void OpenDayTaskPanel();
};

}  // namespace game
