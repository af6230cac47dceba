#pragma once
// The engine's one audio system, as a subsystem: created on first use (AudioService::Get()),
// moved on once per frame by the frame's real time, held while the application is in the
// background, and closed with the engine.
//
// The mode is chosen before first use with SetDefaults: the executable picks Null for headless
// runs, tests pick Null (or Recording) so that playback is clocked by frames alone. Clip names
// are relative to the engine's content folder unless the defaults name another.

#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameHooks.h"

namespace engine {

class Engine;

class AudioService final : public FrameHooks {
 public:
  explicit AudioService(Engine& engine);

  // The current engine's service, created on first use.
  static AudioService& Get();
  // Null when the current engine has none yet (or there is no engine).
  static AudioService* Find();

  // Settings for services created from now on (the process-wide default is AudioDef{}: the
  // system's output). An empty contentDir means the engine's content folder.
  static void SetDefaults(AudioDef def);
  static void SetDefaultMode(AudioMode mode);
  static const AudioDef& Defaults();
  // Starts opening the output of the defaults now, on a worker thread, for `engine`'s service
  // when it is made (start-up calls it before the window opens, which takes longer). No-op
  // unless the defaults are of the Default mode.
  static void OpenOutputAhead(Engine& engine);

  AudioSystem& system() { return system_; }

  // The application lost or regained focus: sound is held while it is in the background.
  void SetFocus(bool hasFocus);
  bool hasFocus() const { return focused_; }

  // First hook of every frame: playback moves on by the real time since the previous frame, so
  // a sound started during a frame starts counting from the next one.
  void PollInput() override;

 private:
  static AudioDef DefFor(Engine& engine);

  Engine& engine_;
  AudioSystem system_;
  bool focused_ = true;
};

}  // namespace engine
