#pragma once
// Where the ad facade's shared text and analytics events go. Whoever runs the game owns one and
// hands it in (SDKManager::Channels = &channels) once its engine exists: the app's run recorder
// keeps the events for the state dump, a test keeps what it wants to check. It must outlive the
// engine it was handed to; the game's context forgets it with the engine.

#include <functional>
#include <map>
#include <string>

namespace game {

struct SDKChannels {
  using TextParams = std::map<std::string, std::string>;

  // Takes shared text; true when it was shared. Unset: the system clipboard (desktop sharing is
  // "copy the text and paste it where you like").
  std::function<bool(const std::string&)> ShareChannel;
  // Receives every analytics event. Unset: they go nowhere; no analytics leave the device.
  std::function<void(const std::string&, const TextParams&)> AnalyticsSink;
};

}  // namespace game
