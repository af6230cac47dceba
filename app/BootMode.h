#pragma once
// A run without a window and without --frames, a script or a recording to play: the boot alone.
// It ends once the boot has reached the home scene (or waits for the privacy answer of a first
// start, which nobody can give here) and any --open-panel is open. Tools and the packaging
// check start the game this way to see that it boots:
//   panflip --headless

#include "app/RunMode.h"

namespace app {

class BootMode final : public RunMode {
 public:
  bool AfterFrame(RunContext& run) override;

 private:
  bool homeReached_ = false;  // since the frame before, so that the home scene runs a frame
};

}  // namespace app
