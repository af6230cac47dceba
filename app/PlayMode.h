#pragma once
// Interactive play, and any run of a fixed number of frames: the game takes the player's input
// (or none) and nothing of the run's own ends it; the player closing the window, the game
// quitting, --frames or a stop signal does.
//   panflip
//   panflip --offscreen --fps 60 --frames 150 --open-panel LaBaBoxPanel --screenshot /tmp/laba.png

#include "app/RunMode.h"

namespace app {

class PlayMode final : public RunMode {};

}  // namespace app
