/*
 * Keeps a sound's settings on a component and mirrors them into an AudioSource once there is one.
 * ReadFields stores the authored values, Awake loads the named clip and creates the source, and
 * OnEnable starts it if playOnAwake is set. Setters update the field first and pass it on only to
 * a valid source; EnsureSource hands over all fields at once, so earlier changes are not lost.
 * Disabling stops the sound but keeps the source for the next enable.
 */
#include "engine/audio/AudioSourceComponent.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

// NaN reads as the low end, like the sources themselves do.
float ClampOr(float value, float lo, float hi, float fallback) {
  // Only NaN differs from itself. It has to be caught before std::clamp, whose comparisons would
  // let it through.
  if (value != value) return fallback;
  return std::clamp(value, lo, hi);
}

}  // namespace

void AudioSourceComponent::EnsureSource() {
  // Also replaces a source whose system has closed, since that one no longer reads as valid.
  if (source_.IsValid()) return;
  source_ = AudioService::Get().system().CreateSource(
      AudioSourceDef{.clip = clip_, .volume = volume_, .pitch = pitch_, .loop = loop_, .priority = priority_});
}

void AudioSourceComponent::SetClip(std::string_view name) {
  if (name.empty()) {
    SetClip(std::shared_ptr<const AudioClip>{});
    return;
  }
  SetClip(AudioService::Get().system().LoadClip(name));
}

void AudioSourceComponent::SetClip(std::shared_ptr<const AudioClip> clip) {
  // A clip set from code before Awake replaces the authored name, which would otherwise be loaded
  // over it.
  pendingClip_.clear();
  clip_ = std::move(clip);
  if (source_.IsValid()) source_.SetClip(clip_);
}

double AudioSourceComponent::clipLength() const { return clip_ ? clip_->length() : 0.0; }

void AudioSourceComponent::SetVolume(float volume) {
  volume_ = ClampOr(volume, 0.0f, 1.0f, 0.0f);
  if (source_.IsValid()) source_.SetVolume(volume_);
}

void AudioSourceComponent::SetPitch(float pitch) {
  // NaN becomes normal pitch 1, while 20 is clamped to 16 and 0 to 0.01.
  pitch_ = ClampOr(pitch, AudioSource::kMinPitch, AudioSource::kMaxPitch, 1.0f);
  if (source_.IsValid()) source_.SetPitch(pitch_);
}

void AudioSourceComponent::SetLoop(bool loop) {
  loop_ = loop;
  if (source_.IsValid()) source_.SetLoop(loop_);
}

void AudioSourceComponent::SetPriority(int priority) {
  priority_ = std::clamp(priority, 0, 255);
  if (source_.IsValid()) source_.SetPriority(priority_);
}

void AudioSourceComponent::Play() {
  if (!isActiveAndEnabled()) return;
  EnsureSource();
  source_.Play();
}

void AudioSourceComponent::Stop() {
  if (source_.IsValid()) source_.Stop();
}

void AudioSourceComponent::Pause() {
  if (source_.IsValid()) source_.Pause();
}

void AudioSourceComponent::UnPause() {
  // Disabling has already stopped the sound, so this check, like the one in Play, keeps an
  // inactive object silent.
  if (source_.IsValid() && isActiveAndEnabled()) source_.Resume();
}

bool AudioSourceComponent::isPlaying() const { return source_.IsPlaying(); }

bool AudioSourceComponent::finished() const { return source_.Finished(); }

double AudioSourceComponent::time() const { return source_.time(); }

void AudioSourceComponent::SetTime(double seconds) {
  if (source_.IsValid()) source_.Seek(seconds);
}

void AudioSourceComponent::Awake() {
  if (!pendingClip_.empty()) {
    // A copy, because SetClip takes a view and clears pendingClip_ on its way.
    const std::string name = pendingClip_;
    SetClip(name);
  }
  EnsureSource();
}

void AudioSourceComponent::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSourceComponent::OnDisable() { Stop(); }

// Assigning an empty source releases the old one now instead of when the component's memory goes.
void AudioSourceComponent::OnDestroy() { source_ = AudioSource(); }

void AudioSourceComponent::ReadFields(AudioSourceComponent& source, FieldReader& fields) {
  // Only the name is stored here; loading waits for Awake.
  fields.Read("clip", source.pendingClip_);
  float volume = source.volume_;
  if (fields.Read("volume", volume)) {
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(volume >= 0.0f && volume <= 1.0f)) fields.Error("volume", "expected 0 to 1; clamped");
    source.SetVolume(volume);
  }
  float pitch = source.pitch_;
  if (fields.Read("pitch", pitch)) {
    if (!(pitch >= AudioSource::kMinPitch && pitch <= AudioSource::kMaxPitch))
      fields.Error("pitch", "expected 0.01 to 16; clamped");
    source.SetPitch(pitch);
  }
  fields.Read("loop", source.loop_);
  fields.Read("playOnAwake", source.playOnAwake);
  int priority = source.priority_;
  if (fields.Read("priority", priority)) {
    if (priority < 0 || priority > 255) fields.Error("priority", "expected 0 to 255; clamped");
    source.SetPriority(priority);
  }
}

}  // namespace engine
