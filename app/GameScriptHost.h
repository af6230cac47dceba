#pragma once
// The script's view of the running game (ScriptHost, Script.h), shared by script runs and
// solution runs. The finger is the Space key (it presses like the finger and never lands on a
// button); clicks are real pointer presses on the element's centre (or near a corner when its
// centre is covered), so they go through the same raycasts as a player's.

#include "app/Script.h"

namespace engine {
class Engine;
class WindowDriver;
}  // namespace engine

namespace app {

class RunRecorder;

// `fps`: the run's frame rate (0: real time, counted as 60 a second). The engine, the driver
// and the recorder must outlive the host.
ScriptHost MakeScriptHost(engine::Engine& engine, engine::WindowDriver& driver, RunRecorder& record, int fps);

}  // namespace app
