#pragma once
// The three pools boot creates; a pooled object that gives itself back names its pool by this.

namespace game {

enum class PoolType : int {
  Pool_OBJ = 0,     // floating texts, coin icons, spare tentacles
  Pool_Effect = 1,  // particle effects
  Pool_Sound = 2,   // sound objects
};

}  // namespace game
