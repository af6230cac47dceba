#pragma once
// The engine's sound: opens the output, loads and caches clips by content name, makes sources,
// and moves playback forward once per frame.
//
// Modes:
//   Default    the system's output (or a named device). If none can be opened, this is logged
//              and the system runs as Null: the game goes on without sound.
//   Null       no output. Sources still play and end on time, clocked by Update(): the mix is
//              made by OpenAL's software mixer and thrown away (or, with clockOnly, not made at
//              all). Deterministic: only the seconds passed to Update count.
//   Recording  as Null, but the mix is kept: in memory (recording()) or, with recordPath,
//              written to a float WAV file as it is made.
//
// Clip names are paths under the content folder without extension: "Music/bodyC1" is
// <content>/Music/bodyC1.wav or, failing that, .ogg. Names are UTF-8 ("Music/按钮点击1"). An Ogg
// clip of 10 s or more (the music) is streamed: loading it reads the compressed file only, and
// it is decoded as it plays, on one source at a time.
// Every lookup is cached, misses too, so a missing clip is searched for and logged once.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PcmData.h"

namespace engine {

class OutputOpener;

class AudioCore;

enum class AudioMode { Default, Null, Recording };

const char* ToString(AudioMode mode);

struct AudioDef {
  AudioMode mode = AudioMode::Default;
  std::filesystem::path contentDir;  // root of clip names
  std::string deviceName;            // Default mode: an OpenAL device name; empty = the system's default
  int maxVoices = 32;                // sounds playing at once, 1..256
  int mixRate = 44100;               // Null and Recording: Hz of the software mix, 8000..192000
  bool clockOnly = false;            // Null: advance sources by the clock without mixing (cheapest)
  std::filesystem::path recordPath;  // Recording: write the mix here instead of keeping it in memory
};

class AudioSystem {
 public:
  // `ahead`, when given, may hold the output already opened for `def` (start-up opens it early).
  explicit AudioSystem(AudioDef def = {}, OutputOpener* ahead = nullptr);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The mode in effect, after any fallback (a Default system without a device reads Null).
  AudioMode mode() const { return mode_; }
  // What makes the sound, for logs and diagnostics ("OpenAL Soft: <device>", ...).
  std::string backendName() const;
  // The sound reaches a speaker.
  bool hasOutput() const;
  int maxVoices() const;
  int activeVoices() const;
  const std::filesystem::path& contentDir() const { return def_.contentDir; }

  // ---- Clips
  // The clip of a content name, or null when there is none (logged once per name).
  std::shared_ptr<const AudioClip> LoadClip(std::string_view name);
  // Whether `name` has been looked up (found or not).
  bool IsCached(std::string_view name) const;
  // A clip from samples made in code (a synthesised sound). Not cached; null on bad data.
  std::shared_ptr<const AudioClip> CreateClip(std::string name, const PcmData& pcm);
  // Forgets every lookup; clips still held elsewhere stay playable.
  void ClearClipCache();

  // ---- Sources
  AudioSource CreateSource(AudioSourceDef def = {});

  // ---- Per frame
  // Moves playback on by `realSeconds` (Null and Recording mix exactly that much) and ends the
  // sounds that have played out. Call once per frame with the unscaled frame time.
  void Update(double realSeconds);

  // The whole mix's gain, 0..1 (clamped).
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // Holds all sound while the application is in the background; positions are kept and Update
  // does not move them.
  void SetSuspended(bool suspended);
  bool suspended() const { return suspended_; }

  // ---- Recording
  // The mix kept in memory: interleaved stereo float at mixRate() Hz. Empty unless recording to
  // memory.
  std::span<const float> recording() const;
  int mixRate() const;  // 0 with a hardware or clock-only backend
  double recordedSeconds() const;
  void ClearRecording();
  // Writes the mix kept in memory as a float WAV file; false (logged) on failure.
  bool SaveRecording(const std::filesystem::path& path) const;

 private:
  class Recorder;

  std::shared_ptr<const AudioClip> LoadFromContent(const std::string& name);

  AudioDef def_;
  AudioMode mode_ = AudioMode::Null;
  float masterVolume_ = 1.0f;
  bool suspended_ = false;
  std::unique_ptr<Recorder> recorder_;  // outlives core_: the backend writes into it
  std::shared_ptr<AudioCore> core_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
