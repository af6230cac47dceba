#pragma once
// What the challenge screens change on the home screen when they start a level: its middle
// group (every entry) and its currency bar go away, since a challenge costs no bacon. The home
// screen is reached through the panel stack by its class name and its parts by their layout
// paths, "Root/Middle" and "Currency", so these screens need nothing else of it.

namespace game {

class HomeScreenParts {
 public:
  static constexpr const char* kMiddlePath = "Root/Middle";
  static constexpr const char* kCurrencyPath = "Currency";

  // Hides both parts of the open home screen; without one, nothing happens.
  static void HideForChallenge();
};

}  // namespace game
