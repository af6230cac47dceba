/*
 * Registers the three home panels and gives callers a static function for each screen they may
 * open or close. Five panels are added to the UI root by type; the share, year and day task panels
 * go through Open, which prefers a replaceable hook and otherwise looks the panel up by name.
 * Without a UI root only a hook has any effect.
 */
#include "game/screens/HomeScreens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/level/LevelHooks.h"
#include "game/screens/BaconBoxPanel.h"
#include "game/screens/BaconEmptyPanel.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/features/DayChallengePanel.h"
#include "game/screens/features/KingPanel.h"
#include "game/screens/features/SkinPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void RegisterHomeScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<MainPanel>(registry);
  RegisterPanel<BaconBoxPanel>(registry);
  RegisterPanel<BaconEmptyPanel>(registry);
}

// A set hook counts as opened whatever it does, since it returns nothing to check.
bool HomeScreens::Open(const std::function<void()>& hook, std::string_view panelName) {
  if (hook) {
    hook();
    return true;
  }
  if (UIRoot::Inst) {
    // A registered panel that could not be added gives false without the warning below, which is
    // kept for a missing root or an unknown name.
    if (const std::optional<PanelKind> kind = FindPanelKind(panelName)) return UIRoot::Inst->AddPanel(*kind) != nullptr;
  }
  engine::Log::Warning("HomeScreens: " + std::string(panelName) + " is not part of this build; the entry does nothing");
  return false;
}

void HomeScreens::OpenSettingPanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<SettingPanel>();
}

void HomeScreens::OpenLevelPanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<LevelPanel>();
}

void HomeScreens::OpenSkinPanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<SkinPanel>();
}

void HomeScreens::OpenDayChallengePanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<DayChallengePanel>();
}

void HomeScreens::OpenKingPanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<KingPanel>();
}

void HomeScreens::OpenSharePanel() { Open(OpenSharePanelHook, "SharePanel"); }
void HomeScreens::OpenYearPanel() { Open(OpenYearPanelHook, "YearPanel"); }
void HomeScreens::OpenDayTaskPanel() { Open(OpenDayTaskPanelHook, "DayTaskPanel"); }

// A set hook replaces the normal close entirely; otherwise an unregistered panel name is passed
// over silently.
void HomeScreens::CloseGamePanel() {
  if (CloseGamePanelHook) {
    CloseGamePanelHook();
    return;
  }
  if (!UIRoot::Inst) return;
  if (const std::optional<PanelKind> kind = FindPanelKind("GamePanel")) UIRoot::Inst->ClosePanel(*kind, true);
}

// The root is looked up when the hook runs, so installing it before the UI exists is fine.
void HomeScreens::InstallLevelHooks() {
  LevelHooks::OpenBaconEmptyPanel = [] {
    if (UIRoot::Inst) UIRoot::Inst->Add<BaconEmptyPanel>();
  };
}

// Clears the four hooks of this class, so later calls fall back to the lookup by name; the level
// hook stays installed.
void HomeScreens::ResetHooks() {
  OpenSharePanelHook = nullptr;
  OpenYearPanelHook = nullptr;
  OpenDayTaskPanelHook = nullptr;
  CloseGamePanelHook = nullptr;
}

}  // namespace game
