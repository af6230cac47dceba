/*
 * Registers the feature screens and their list rows by component type, and gives the skin model a
 * function with which to open the free-skin offer. The model reaches the screen only through that
 * pointer, so registration must run before an offer can show.
 */
#include "game/screens/features/FeatureScreens.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/model/SkinModel.h"
#include "game/screens/features/DayChallengePanel.h"
#include "game/screens/features/FreeSkinPanel.h"
#include "game/screens/features/FreeSkinPanel_Copy.h"
#include "game/screens/features/KingItem.h"
#include "game/screens/features/KingItem_Copy.h"
#include "game/screens/features/KingPanel.h"
#include "game/screens/features/SkinItem.h"
#include "game/screens/features/SkinPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void RegisterFeatureScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<SkinPanel>(registry);
  RegisterPanel<FreeSkinPanel>(registry);
  RegisterPanel<FreeSkinPanel_Copy>(registry);
  RegisterPanel<DayChallengePanel>(registry);
  RegisterPanel<KingPanel>(registry);
  registry.Register<SkinItem>("SkinItem");
  registry.Register<KingItem>("KingItem");
  registry.Register<KingItem_Copy>("KingItem_Copy");
  SkinModel::ShowFreeSkinPanel = &OpenFreeSkinPanel;
}

void OpenFreeSkinPanel(SkinItemModel& skin) {
  if (!UIRoot::Inst) {
    engine::Log::Warning("OpenFreeSkinPanel: no panel stack to show the offer on");
    return;
  }
  // The panel has to exist before it can take the skin, so SetSkin follows Add; if Add yields no
  // panel, the offer is dropped without a log line.
  if (FreeSkinPanel* offer = UIRoot::Inst->Add<FreeSkinPanel>()) offer->SetSkin(skin);
}

}  // namespace game
