#pragma once
// The analytics events a test's game sends, one "name key=value ..." line each.

#include <string>
#include <vector>

#include "game/ads/SDKChannels.h"
#include "game/ads/SDKManager.h"

namespace testing_support {

// Hands `channels` to the game of the current engine, every analytics event going into `lines`.
// Both must outlive the engine's use of them (fixture members do).
inline void RecordAnalyticsLines(game::SDKChannels& channels, std::vector<std::string>& lines) {
  channels.AnalyticsSink = [&lines](const std::string& name, const game::SDKChannels::TextParams& params) {
    std::string line = name;
    for (const auto& [key, value] : params) line += " " + key + "=" + value;
    lines.push_back(line);
  };
  game::SDKManager::Channels = &channels;
}

}  // namespace testing_support
