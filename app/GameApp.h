#pragma once
// Starts the engine with the game's components, runs the boot scene and drives frames until the
// run ends: one loop for every kind of run, which the run's modes (RunMode.h) shape.

#include "app/ExitCode.h"
#include "app/Options.h"

namespace app {

ExitCode RunGame(const Options& options);

}  // namespace app
