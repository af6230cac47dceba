#include "game/core/OfflinePayload.h"

#include <algorithm>
#include <cmath>

namespace game {

std::optional<long long> OfflineWholeSeconds(const EvtArgs& args) {
  if (args.empty()) return std::nullopt;
  double seconds;
  if (const auto* f = std::any_cast<float>(&args[0])) seconds = *f;
  else if (const auto* d = std::any_cast<double>(&args[0])) seconds = *d;
  else if (const auto* i = std::any_cast<int>(&args[0])) seconds = *i;
  else return std::nullopt;
  if (std::isnan(seconds)) return std::nullopt;
  // Far beyond any real absence, and well inside the integer range.
  constexpr double kLimit = 1e15;
  return static_cast<long long>(std::clamp(seconds, -kLimit, kLimit));
}

}  // namespace game
