#pragma once
// A sound player: a clip with volume, pitch, loop and priority, and play / pause / stop. Owned
// by whoever plays sounds (a component, a pooled sound object, the music channel); destroying it
// stops its sound. Any number of sources may exist; only those playing use one of the system's
// voices (see AudioSystem::maxVoices).
//
// Play state changes when it is told to and at AudioSystem::Update, which is where a one-shot
// that has played to its end turns to stopped and Finished(). A source whose system has closed
// (or a default-constructed one) does nothing and reads as stopped.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioCore;
class AudioSystem;

struct AudioSourceDef {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // linear, 0..1
  float pitch = 1.0f;   // playback-rate factor, kMinPitch..kMaxPitch; 2 = an octave up, twice as fast
  bool loop = false;
  int priority = 128;   // 0 (most important, e.g. music) .. 255; decides who loses a voice
};

class AudioSource {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 16.0f;

  AudioSource() = default;
  ~AudioSource();
  AudioSource(AudioSource&& other) noexcept;
  AudioSource& operator=(AudioSource&& other) noexcept;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Attached to an audio system that is still open.
  bool IsValid() const;

  // A different clip stops the current sound.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> clip() const;

  // Plays from the beginning, restarting a sound in progress. Without a clip, or when every
  // voice holds a more important sound, nothing plays and the source is Finished() at once.
  void Play();
  void Stop();
  // Pause keeps the position (and frees the voice); Resume continues from it.
  void Pause();
  void Resume();

  bool IsPlaying() const;
  bool IsPaused() const;
  // The last Play has come to rest: played to its end, stopped, or cut for a more important
  // sound. False before the first Play and while playing or paused. Pooled one-shots poll this
  // to go back to their pool.
  bool Finished() const;

  // Values outside the ranges above are clamped.
  void SetVolume(float volume);
  float volume() const;
  void SetPitch(float pitch);
  float pitch() const;
  void SetLoop(bool loop);
  bool loop() const;
  void SetPriority(int priority);
  int priority() const;

  // Position in the clip in seconds (of the clip, not of playing time: at pitch 2 it moves twice
  // as fast); 0 when stopped. Seek applies to a playing or paused sound; past the end it stops a
  // one-shot and wraps a loop.
  double time() const;
  void Seek(double seconds);
  // The clip's length in seconds at pitch 1; 0 without a clip.
  double clipLength() const;

 private:
  friend class AudioSystem;
  AudioSource(std::weak_ptr<AudioCore> core, uint32_t index, uint32_t generation);
  void Release();

  std::weak_ptr<AudioCore> core_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
