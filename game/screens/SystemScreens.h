#pragma once
// The system screens: the loading screen, the privacy dialog, the settings popup with its colour
// drop-down, the level list, the skin reward popup, the advertisement waiting panel, and the
// shop, reward, unlock and list screens that no flow opens yet; and the toast that tells the player
// when saves fail (SaveFailureToast, in the boot scene).
//
// RegisterSystemScreens makes their layouts' component types known and connects the ads
// facade's waiting panel to ADPanel (SDKManager::ShowWaitingPanel / HideWaitingPanel).

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterSystemScreens(engine::ComponentRegistry& registry);

namespace system_screens {

// Shows the privacy policy: the page at Const::PrivacyUrl in the system browser when the build
// sets one, else the policy shipped with the game (DocumentPanel). False, with a log line, when
// there is no platform or the page could not be opened.
bool OpenPrivacyPolicy();
// The same for the address `url` (empty: the shipped policy).
bool ShowPrivacyPolicy(std::string_view url);

}  // namespace system_screens
}  // namespace game
