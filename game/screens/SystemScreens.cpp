#include "game/screens/SystemScreens.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/model/WorldModel.h"
#include "game/persistence/Const.h"
#include "game/persistence/DataContral.h"
#include "game/screens/ADPanel.h"
#include "game/screens/ColorDropdown.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/LoadPanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/NewRewardPanel.h"
#include "game/screens/DocumentPanel.h"
#include "game/screens/PrivacyPanel.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/Root.h"
#include "game/screens/SaveFailureToast.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/UnlockNewPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void RegisterSystemScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<LoadPanel>(registry);
  RegisterPanel<PrivacyPanel>(registry);
  RegisterPanel<DocumentPanel>(registry);
  RegisterPanel<SettingPanel>(registry);
  RegisterPanel<LevelPanel>(registry);
  RegisterPanel<NewRewardPanel>(registry);
  RegisterPanel<ADPanel>(registry);
  RegisterPanel<ShopPanel>(registry);
  RegisterPanel<RewardPanel>(registry);
  RegisterPanel<UnlockNewPanel>(registry);
  RegisterPanel<Root>(registry);
  // Parts of layouts and of the boot scene, not panels; none has authored fields.
  registry.Register<ColorDropdown>("ColorDropdown");
  registry.Register<LevelItem>("LevelItem");
  registry.Register<SaveFailureToast>("SaveFailureToast");
  ADPanel::ConnectWaitingPanel();
}

namespace system_screens {
bool OpenPrivacyPolicy() { return ShowPrivacyPolicy(Const::PrivacyUrl); }

bool ShowPrivacyPolicy(std::string_view url) {
  // Without an address of its own the policy shipped with the game is shown.
  if (url.empty()) {
    OpenDocument(DocumentPanel::Document::PrivacyPolicy);
    return true;
  }
  engine::Platform* platform = engine::InputSystem::Get().platform();
  if (!platform) {
    engine::Log::Warning("privacy policy: no platform to open the browser with");
    return false;
  }
  if (!platform->OpenUrl(std::string(url))) {
    engine::Log::Warning("privacy policy: the browser could not be started");
    return false;
  }
  return true;
}

}  // namespace system_screens
}  // namespace game
