/*
 * Forwards calls on a source to the AudioCore, which holds the playback state; the object itself
 * keeps a weak reference plus the index and generation that name its entry there. The core is
 * locked for the length of one call, so it cannot go away midway. Once the system has closed, the
 * lock fails: setters do nothing and getters return the fallback passed to WITH_CORE. Ownership
 * passes by move, and the last holder's Release gives the entry back.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCore.h"

namespace engine {

AudioSource::AudioSource(std::weak_ptr<AudioCore> core, uint32_t index, uint32_t generation)
    : core_(std::move(core)), index_(index), generation_(generation) {}

AudioSource::~AudioSource() { Release(); }

AudioSource::AudioSource(AudioSource&& other) noexcept
    : core_(std::move(other.core_)), index_(other.index_), generation_(std::exchange(other.generation_, 0)) {
  // The moved-from object must not reach the core again, or its destructor would destroy the
  // source now owned by the new one.
  other.core_.reset();
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
  if (this != &other) {
    // The source held so far is destroyed first, which stops its sound; the self-assignment test
    // above keeps a source from destroying itself here.
    Release();
    core_ = std::move(other.core_);
    other.core_.reset();
    index_ = other.index_;
    generation_ = std::exchange(other.generation_, 0);
  }
  return *this;
}

void AudioSource::Release() {
  // With the system closed there is nothing to give back. The resets below make a second Release
  // harmless.
  if (auto core = core_.lock()) core->DestroySource(SourceId{index_, generation_});
  core_.reset();
  generation_ = 0;
}

bool AudioSource::IsValid() const {
  auto core = core_.lock();
  return core && core->IsAlive(SourceId{index_, generation_});
}

// Each call reaches the core only while the system is open.
#define WITH_CORE(fallback)            \
  auto core = core_.lock();            \
  if (!core) return fallback;          \
  const SourceId id{index_, generation_}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  WITH_CORE();
  core->SetClip(id, std::move(clip));
}

std::shared_ptr<const AudioClip> AudioSource::clip() const {
  WITH_CORE(nullptr);
  return core->Settings(id).clip;
}

void AudioSource::Play() {
  WITH_CORE();
  core->Play(id);
}

void AudioSource::Stop() {
  WITH_CORE();
  core->Stop(id);
}

void AudioSource::Pause() {
  WITH_CORE();
  core->Pause(id);
}

void AudioSource::Resume() {
  WITH_CORE();
  core->Resume(id);
}

bool AudioSource::IsPlaying() const {
  WITH_CORE(false);
  return core->State(id) == PlayState::Playing;
}

bool AudioSource::IsPaused() const {
  WITH_CORE(false);
  return core->State(id) == PlayState::Paused;
}

bool AudioSource::Finished() const {
  WITH_CORE(false);
  return core->Finished(id);
}

void AudioSource::SetVolume(float volume) {
  WITH_CORE();
  core->SetVolume(id, volume);
}

float AudioSource::volume() const {
  WITH_CORE(0.0f);
  return core->Settings(id).volume;
}

void AudioSource::SetPitch(float pitch) {
  WITH_CORE();
  core->SetPitch(id, pitch);
}

float AudioSource::pitch() const {
  WITH_CORE(1.0f);
  return core->Settings(id).pitch;
}

void AudioSource::SetLoop(bool loop) {
  WITH_CORE();
  core->SetLoop(id, loop);
}

bool AudioSource::loop() const {
  WITH_CORE(false);
  return core->Settings(id).loop;
}

void AudioSource::SetPriority(int priority) {
  WITH_CORE();
  core->SetPriority(id, priority);
}

int AudioSource::priority() const {
  // Pitch and priority fall back to the AudioSourceDef defaults, 1 and 128, while volume falls
  // back to 0.
  WITH_CORE(128);
  return core->Settings(id).priority;
}

double AudioSource::time() const {
  WITH_CORE(0.0);
  return core->Time(id);
}

void AudioSource::Seek(double seconds) {
  WITH_CORE();
  core->Seek(id, seconds);
}

double AudioSource::clipLength() const {
  WITH_CORE(0.0);
  const auto& clip = core->Settings(id).clip;
  return clip ? clip->length() : 0.0;
}

#undef WITH_CORE

}  // namespace engine
