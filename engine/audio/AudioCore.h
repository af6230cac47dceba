#pragma once
// The state behind AudioSystem, AudioSource and AudioClip: the backend, the logical sources and
// the voices they borrow. Internal to engine/audio.
//
// Sources are cheap records (any number may exist, e.g. parked in an object pool); voices are the
// backend's real players, a fixed number of them. A source holds a voice only while it plays.
// When every voice is busy, Play takes one from the most expendable sound: the least important
// priority, then a one-shot before a loop, then the quietest, then the oldest. A sound more
// important than the newcomer is never cut; the newcomer is then not played.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;

struct SourceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = null
};

struct SourceSettings {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  int priority = 128;
};

enum class PlayState { Stopped, Playing, Paused };

class AudioCore : public std::enable_shared_from_this<AudioCore> {
 public:
  explicit AudioCore(std::unique_ptr<AudioBackend> backend);
  ~AudioCore();
  AudioCore(const AudioCore&) = delete;
  AudioCore& operator=(const AudioCore&) = delete;

  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }

  std::shared_ptr<const AudioClip> CreateClip(std::string name, const PcmData& pcm, std::string* error);
  // A clip decoded from `stream` as it plays; one source at a time plays it.
  std::shared_ptr<const AudioClip> CreateStreamClip(std::string name, std::unique_ptr<PcmStream> stream,
                                                    std::string* error);

  SourceId CreateSource(SourceSettings settings);
  void DestroySource(SourceId id);
  bool IsAlive(SourceId id) const { return Slot(id) != nullptr; }

  void SetClip(SourceId id, std::shared_ptr<const AudioClip> clip);
  void Play(SourceId id);
  void Stop(SourceId id);
  void Pause(SourceId id);
  void Resume(SourceId id);
  void SetVolume(SourceId id, float volume);
  void SetPitch(SourceId id, float pitch);
  void SetLoop(SourceId id, bool loop);
  void SetPriority(SourceId id, int priority);
  void Seek(SourceId id, double seconds);

  // Reads of a dead source give a stopped source with default settings.
  const SourceSettings& Settings(SourceId id) const;
  PlayState State(SourceId id) const;
  bool Finished(SourceId id) const;
  double Time(SourceId id);

  // Advances game-clocked backends, then ends the sources whose voices ran out.
  void Update(double seconds);
  int activeVoices() const;

 private:
  struct SourceSlot {
    uint32_t generation = 1;
    bool alive = false;
    SourceSettings settings;
    PlayState state = PlayState::Stopped;
    bool finished = false;
    int voice = -1;
    int64_t pausedFrame = 0;
    uint64_t startSerial = 0;  // orders sounds by age for voice stealing
  };

  SourceSlot* Slot(SourceId id);
  const SourceSlot* Slot(SourceId id) const;
  // Starts `slot` on a voice from `frame`; false (and the slot finished) when no voice is free
  // or the clip cannot play here.
  bool StartOnVoice(uint32_t index, int64_t frame);
  int AcquireVoice(uint32_t index);
  // Ends the slot's sound: releases its voice, marks it stopped and finished.
  void End(SourceSlot& slot);
  VoiceParams ParamsOf(const SourceSlot& slot) const;

  std::unique_ptr<AudioBackend> backend_;  // destroyed last: clips and voices refer to it
  std::vector<SourceSlot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<int> voiceOwner_;  // slot index per voice, -1 = free
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
