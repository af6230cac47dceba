#pragma once
// Feeds the engine's Input at the start of every frame (the PollInput hook): the platform's
// queued events, then the events injected since the last frame. It also passes the application
// events on: focus changes reach every component's OnApplicationFocus, and a quit request from
// the window asks the engine to stop after the frame.

#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"

namespace engine {

class Engine;
class Platform;

class InputSystem final : public FrameHooks {
 public:
  explicit InputSystem(Engine& engine);

  // The current engine's input system, created on first use.
  static InputSystem& Get();

  Input& input() { return input_; }

  // The platform whose events are read each frame; null (the default) reads injected events
  // only, which is what headless tests want. The platform must outlive its use here.
  void SetPlatform(Platform* platform) { platform_ = platform; }
  Platform* platform() const { return platform_; }

  void PollInput() override;

 private:
  Engine& engine_;
  Platform* platform_ = nullptr;
  Input input_;
  std::vector<InputEvent> buffer_;
};

}  // namespace engine
