#pragma once
// What makes the engine this game on a desktop: the names, files and bindings the executable
// passes to the engine, which knows none of them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputEvent.h"

namespace app {

inline constexpr const char* kWindowTitle = "Pan Flip";
// The window's icon, relative to the content folder (rendered from Icon/App/panflip.svg at
// build time).
inline constexpr const char* kWindowIcon = "Icon/App/panflip-128.png";

// Space and a gamepad's face buttons press like the finger (B and Back are Escape).
std::vector<engine::Key> FingerKeys();

// The content folder when --content is not given: <prefix>/share/panflip for an executable
// installed as <prefix>/bin/panflip (or <prefix>/games/panflip), else the build's assembled
// content folder.
std::string DefaultContentFolder();

// Passes the start-up profile's environment to the engine: PANFLIP_BOOT_PROFILE=1 switches it
// on, PANFLIP_BOOT_ORIGIN_NS is a launcher's spawn stamp (see engine/core/BootProfile.h).
void ConfigureBootProfileFromEnvironment();

}  // namespace app
