#pragma once
// A sound player on a GameObject: one AudioSource of the engine's audio service, with its
// settings kept on the component so they can be authored and survive until the source exists.
// Disabling the component or deactivating its object stops the sound; with playOnAwake it
// plays every time it becomes enabled (a pooled sound object plays each time it is handed out).
//
// Content ("type": "AudioSource"):
//   "clip": "Music/Bgm", "volume": 1, "pitch": 1, "loop": false, "playOnAwake": false,
//   "priority": 128
// Ranges as AudioSourceDef: volume 0..1, pitch 0.01..16, priority 0 (most important)..255.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class FieldReader;

class AudioSourceComponent : public Component {
 public:
  // The clip by content name ("Music/bodyC1"); an empty or missing name leaves no clip.
  void SetClip(std::string_view name);
  void SetClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> clip() const { return clip_; }
  // The clip's length in seconds at pitch 1; 0 without a clip.
  double clipLength() const;

  void SetVolume(float volume);
  float volume() const { return volume_; }
  void SetPitch(float pitch);
  float pitch() const { return pitch_; }
  void SetLoop(bool loop);
  bool loop() const { return loop_; }
  void SetPriority(int priority);
  int priority() const { return priority_; }
  bool playOnAwake = false;

  // From the beginning, restarting a sound in progress. Nothing while the component is not
  // active and enabled, or without a clip.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Played to its end, stopped or cut since the last Play.
  bool finished() const;
  // Position in the clip, seconds.
  double time() const;
  void SetTime(double seconds);

  // The engine source behind it (created when the component wakes).
  AudioSource& source() { return source_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Field reader for the component registry.
  static void ReadFields(AudioSourceComponent& source, FieldReader& fields);

 private:
  void EnsureSource();

  std::shared_ptr<const AudioClip> clip_;
  std::string pendingClip_;  // authored name, loaded when the component wakes
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  int priority_ = 128;
  AudioSource source_;
};

}  // namespace engine
