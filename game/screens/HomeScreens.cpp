#include "game/screens/HomeScreens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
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

void HomeScreens::NotBuilt(const char* panelName) {
  engine::Log::Warning("HomeScreens: " + std::string(panelName) + " is not part of this build; the entry does nothing");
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

void HomeScreens::OpenSharePanel() { NotBuilt("SharePanel"); }
void HomeScreens::OpenYearPanel() { NotBuilt("YearPanel"); }
void HomeScreens::OpenDayTaskPanel() { NotBuilt("DayTaskPanel"); }

}  // namespace game
