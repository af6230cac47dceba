#pragma once
// --open-panel: the panel opens once the boot is through (GameView.h's BootDone), so that it is
// not left under the loading screen or the home screen, and a panel that freezes the game (the
// slot machine) cannot hold the boot up. Every kind of run takes it.

#include <optional>
#include <string>

#include "game/ui/core/PanelKind.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

class RunEnd;

class PanelOnBoot {
 public:
  // Once the boot scene has loaded: false (and a message on stderr) when no panel has `name`.
  // An empty name asks for nothing.
  bool Prepare(const std::string& name);
  // After every frame: opens the panel when the boot is through.
  void AfterFrame(engine::Engine& engine);
  // Whether the panel still waits for the boot.
  bool pending() const { return kind_.has_value(); }
  // A panel that could not be opened, or was not yet, fails the run.
  void Finish(RunEnd& end) const;

 private:
  std::string name_;
  std::optional<game::PanelKind> kind_;
  bool failed_ = false;
};

}  // namespace app
