#pragma once
// What the running game shows, as the run reads it from outside: whether the boot is through,
// whether a press would reach an element as a player's would, which screen is on top.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// Whether a press at `at` (canvas pixels) would reach `target` as a player's would: the topmost
// raycast target there must be the target or lie inside it, or bubble to the same click handler;
// a button must take presses. Otherwise `why` says what is in the way.
bool ClickReaches(engine::GameObject& target, engine::Vec2 at, std::string* why);

// Whether a player's press would reach the home screen's start entry now: the home screen is
// open and nothing (the loading screen, a popup) covers it. The boot profile's end.
bool HomeTakesInput();

// Whether the boot is through: the loading screen has gone from a scene after the boot scene,
// or the first start waits for the privacy answer.
bool BootDone(engine::Engine& engine);

// What the player looks at: the shown panel drawn on top (the highest canvas order; the later
// one in the stack among equals), else the scene ("scene:MainScene").
std::string TopScreen();

}  // namespace app
