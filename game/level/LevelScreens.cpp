#include "game/level/LevelScreens.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// The engine's slot for the installed screens: a subsystem, so it goes with the engine.
struct LevelScreensSlot {
  explicit LevelScreensSlot(engine::Engine&) {}
  std::unique_ptr<LevelScreens> screens;
};

}  // namespace

void LevelScreens::Install(std::unique_ptr<LevelScreens> screens) {
  if (!engine::Engine::HasCurrent()) {
    engine::Log::Error("level screens: there is no running engine to install them in");
    return;
  }
  if (!screens) engine::Log::Error("level screens: none given; levels will open no screens");
  engine::Engine::Current().Subsystem<LevelScreensSlot>().screens = std::move(screens);
}

LevelScreens* LevelScreens::Installed() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  const auto* slot = engine::Engine::Current().FindSubsystem<LevelScreensSlot>();
  return slot ? slot->screens.get() : nullptr;
}

LevelScreens* LevelScreens::Find(const char* what) {
  LevelScreens* screens = Installed();
  if (!screens) engine::Log::Warning(std::string("level: no ") + what + " is connected");
  return screens;
}

}  // namespace game
