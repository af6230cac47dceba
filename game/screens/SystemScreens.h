#pragma once
// The system screens: the loading screen, the privacy dialog, the settings popup with its colour
// drop-down, the level list, the skin reward popup, the advertisement waiting panel, and the
// shop, reward, unlock and list screens that no flow opens yet.
//
// RegisterSystemScreens makes their layouts' component types known and connects the ads
// facade's waiting panel to ADPanel (SDKManager::ShowWaitingPanel / HideWaitingPanel).

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterSystemScreens(engine::ComponentRegistry& registry);

namespace system_screens {

// Opens the privacy-policy page (Const::PrivacyUrl) in the system browser through the running
// platform. False, with a log line, when there is no platform or the page could not be opened.
bool OpenPrivacyPolicy();

}  // namespace system_screens
}  // namespace game
