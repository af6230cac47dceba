#include "game/screens/HomeScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/BaconBoxPanel.h"
#include "game/screens/BaconEmptyPanel.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/features/DayChallengePanel.h"
#include "game/screens/features/DayTaskPanel.h"
#include "game/screens/features/KingPanel.h"
#include "game/screens/features/SharePanel.h"
#include "game/screens/features/SkinPanel.h"
#include "game/screens/features/YearPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void RegisterHomeScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<MainPanel>(registry);
  RegisterPanel<BaconBoxPanel>(registry);
  RegisterPanel<BaconEmptyPanel>(registry);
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

void HomeScreens::OpenSharePanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<SharePanel>();
}

void HomeScreens::OpenYearPanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<YearPanel>();
}

void HomeScreens::OpenDayTaskPanel() {
  if (UIRoot::Inst) UIRoot::Inst->Add<DayTaskPanel>();
}

}  // namespace game
