#pragma once
// A subsystem plugged into the frame loop (input, physics, tweens, rendering). The engine calls
// the hooks of every registered subsystem, in registration order, at these points of a frame:
//   PollInput → [FixedStep]* → Update → LateUpdate → Tweens → Render → EndOfFrame

namespace engine {

class FrameHooks {
 public:
  virtual ~FrameHooks() = default;
  virtual void PollInput() {}
  // One physics step of `dt` seconds; collision callbacks are delivered inside, after the step.
  virtual void FixedStep(float /*dt*/) {}
  virtual void Tweens(float /*scaledDelta*/, float /*unscaledDelta*/) {}
  virtual void Render() {}
  virtual void EndOfFrame() {}
  // Right before the objects of the current scene are destroyed by a scene load.
  virtual void SceneUnloading() {}
};

}  // namespace engine
