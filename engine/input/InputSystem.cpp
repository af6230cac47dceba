/*
 * Each poll gathers the platform's events, runs them through Input as a new frame, then tells the
 * engine about focus changes and quit requests.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {}

InputSystem& InputSystem::Get() { return Engine::Current().Subsystem<InputSystem>(); }

void InputSystem::PollInput() {
  buffer_.clear();
  if (platform_) {
    platform_->PollEvents(buffer_);
    input_.SetPixelDensity(platform_->PixelDensity());
  }
  input_.NewFrame(buffer_);
  // Reading the applied events instead of buffer_ lets injected focus and quit events reach the
  // engine too.
  for (const InputEvent& e : input_.frameEvents()) {
    switch (e.type) {
      case InputEventType::FocusGained: engine_.NotifyFocus(true); break;
      case InputEventType::FocusLost: engine_.NotifyFocus(false); break;
      case InputEventType::QuitRequested: engine_.RequestQuit(); break;
      default: break;
    }
  }
}

}  // namespace engine
