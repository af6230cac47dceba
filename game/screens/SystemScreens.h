#pragma once
// The system screens: the loading screen, the privacy dialog, the settings popup with its colour
// drop-down, the level list, the skin reward popup, the advertisement waiting panel, and the
// shop, reward, unlock and list screens that no flow opens yet.
//
// RegisterSystemScreens makes their layouts' component types known and connects the ads
// facade's waiting panel to ADPanel (SDKManager::ShowWaitingPanel / HideWaitingPanel).
//
// The in-level bar (GamePanel) is closed by its class name (ClosePanelNamed) until it can be
// named here.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "game/config/CurrencyType.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterSystemScreens(engine::ComponentRegistry& registry);

namespace system_screens {

// Opens the privacy-policy page (Const::PrivacyUrl) in the system browser through the running
// platform. False, with a log line, when there is no platform or the page could not be opened.
bool OpenPrivacyPolicy();

// Closes the open panel whose class is `name` as UIRoot::Close<T>(true) does, for a screen
// whose class cannot be named here. False when none is open.
bool ClosePanelNamed(std::string_view name);

}  // namespace system_screens
}  // namespace game
