/*
 * Runs a panel hook when one is set and otherwise logs its name; the returned bool lets a caller
 * fall back when nothing ran.
 */
#include "game/level/LevelHooks.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

bool LevelHooks::Call(const std::function<void()>& hook, const char* what) {
  if (hook) {
    hook();
    return true;
  }
  engine::Log::Warning(std::string("level: no ") + what + " is connected");
  return false;
}

void LevelHooks::Reset() {
  OpenGamePanel = nullptr;
  OpenInfoPanel = nullptr;
  OpenFinishPanel = nullptr;
  OpenBaconEmptyPanel = nullptr;
  OpenSkipPanel = nullptr;
  ShowSkipButton = nullptr;
}

}  // namespace game
