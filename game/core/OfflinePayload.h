#pragma once
// Reading the payload of Events::OnOfflineBack: [0] the seconds spent away, a float.

#include <optional>

#include "game/core/EvtDispatcher.h"

namespace game {

// The seconds away (float, double or int payloads are accepted), truncated toward zero and
// clamped to ±1e15; nullopt when the payload carries no number.
std::optional<long long> OfflineWholeSeconds(const EvtArgs& args);

}  // namespace game
