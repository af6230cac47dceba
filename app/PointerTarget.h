#pragma once
// What a press at a canvas point lands on, by name, for recordings and messages.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// "MainPanel/Root/Middle/Start": where an object sits, from the panel it belongs to (as scripts
// name elements); outside panels, from below its root (the root's own name says nothing).
std::string ObjectPath(const engine::GameObject& object);

// The element a press at `canvas` (pixels) would go to: the advertisement card's control while
// the card is on screen ("AdCard/Close", "AdCard" off its controls), else the UI element
// that takes the press — the nearest handler of presses or clicks above the topmost raycast
// target, or that target itself ("MainPanel/Root/Middle/Start"); empty when no UI is there (the
// press goes to the world). Lays the UI out first, for the screen as it stands.
std::string PointerTarget(engine::Engine& engine, engine::Vec2 canvas);

}  // namespace app
