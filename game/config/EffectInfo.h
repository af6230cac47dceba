#pragma once
// Tuning values of effects (carried in the file; no feature reads them yet).

#include <optional>
#include <string>

namespace game {

struct EffectInfo {
  int ID = 0;
  std::optional<std::string> Info;
  float Value = 0.0f;
  float Value2 = 0.0f;

  bool operator==(const EffectInfo&) const = default;
};

}  // namespace game
