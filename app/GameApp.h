#pragma once
// Starts the engine with the game's components, runs the boot scene and drives frames until the
// game quits (or the run's limit is reached).

#include "app/Options.h"

namespace app {

// Returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
