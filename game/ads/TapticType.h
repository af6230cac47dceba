#pragma once
// Strength of a haptic pulse.

namespace game {

enum class TapticType { Min = 0, Medium = 1, Max = 2 };

}  // namespace game
