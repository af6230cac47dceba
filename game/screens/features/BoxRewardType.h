#pragma once
// The kinds of slot-machine reward.

namespace game {

enum class BoxRewardType : int { Speed = 0, EXP = 1, GameTime = 2, Coin = 3 };

}  // namespace game
