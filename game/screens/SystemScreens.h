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

// The component T on the object at `path` under `from`, or null with a warning that names the
// screen and the path: a layout that lost a part keeps working without it.
template <class T>
T* Part(engine::GameObject& from, std::string_view path, std::string_view screen) {
  engine::GameObject* object = from.Find(path);
  T* part = object ? object->GetComponent<T>() : nullptr;
  if (!part)
    engine::Log::Warning(std::string(screen) + ": the layout has no \"" + std::string(path) + "\" of the expected kind");
  return part;
}

// The object at `path` under `from`, or null with a warning.
engine::GameObject* Child(engine::GameObject& from, std::string_view path, std::string_view screen);

// One click listener on one button, removable again; harmless when the button has gone.
class ClickBinding {
 public:
  void Bind(engine::Button* button, std::function<void()> onClick);
  void Unbind();

 private:
  engine::Ref<engine::Button> button_;
  engine::UIEvent<>::ListenerId id_ = 0;
};

// Shows the privacy policy: the page at Const::PrivacyUrl in the system browser when the build
// sets one, else the policy shipped with the game (DocumentPanel). False, with a log line, when
// there is no platform or the page could not be opened.
bool OpenPrivacyPolicy();
// The same for the address `url` (empty: the shipped policy).
bool ShowPrivacyPolicy(std::string_view url);

// Pays `amount` of `type` with 15 icons flying from the UI point `worldPos` into the home
// screen's currency bar (MainPanel::ShowCurrency), which credits it when they arrive. Without a
// home screen the amount is credited at once, so that no reward is ever lost. Nothing for an
// amount of 0 or less.
void PayReward(CurrencyType type, engine::Vec3 worldPos, double amount);

// Closes the open panel whose class is `name` as UIRoot::Close<T>(true) does, for a screen
// whose class cannot be named here. False when none is open.
bool ClosePanelNamed(std::string_view name);

}  // namespace system_screens
}  // namespace game
