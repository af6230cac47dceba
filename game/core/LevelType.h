#pragma once
// The mode of the level being played: held by the world model, written by the scene loader.

namespace game {

enum class LevelType : int {
  Main = 0,  // numbered main levels, paid with bacon
  Day = 1,   // the daily challenge
  King = 2,  // the king challenge
};

}  // namespace game
