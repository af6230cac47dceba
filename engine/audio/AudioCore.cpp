#include "engine/audio/AudioCore.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Settings returns a reference, so dead ids need an object that outlives the call.
const SourceSettings kDeadSettings{};

// NaN is tested first because clamp's comparisons are all false for it and would let it through.
float SaneVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

float SanePitch(float pitch) {
  return std::isnan(pitch) ? 1.0f : std::clamp(pitch, AudioSource::kMinPitch, AudioSource::kMaxPitch);
}

int SanePriority(int priority) { return std::clamp(priority, 0, 255); }

}  // namespace

// The count is read from the member, as the parameter has already been moved from; this relies on
// backend_ being declared before voiceOwner_.
AudioCore::AudioCore(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), voiceOwner_(static_cast<size_t>(backend_->voiceCount()), -1) {}

AudioCore::~AudioCore() {
  for (size_t v = 0; v < voiceOwner_.size(); ++v)
    if (voiceOwner_[v] >= 0) backend_->Stop(static_cast<int>(v));
  // By now the clips' weak pointers to this core have expired, so their destructors leave the
  // backend alone.
  slots_.clear();  // drops the clips; the backend frees their buffers when it closes
}

std::shared_ptr<const AudioClip> AudioCore::CreateClip(std::string name, const PcmData& pcm, std::string* error) {
  const AudioBufferId buffer = backend_->CreateBuffer(pcm, error);
  if (buffer == 0) return nullptr;
  const AudioClip::Format format{pcm.sampleRate, pcm.channels, pcm.frames(), false};
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), format, weak_from_this(), this, buffer));
}

std::shared_ptr<const AudioClip> AudioCore::CreateStreamClip(std::string name, std::unique_ptr<PcmStream> stream,
                                                             std::string* error) {
  if (!stream) return nullptr;
  const AudioClip::Format format{stream->sampleRate(), stream->channels(), stream->frames(), true};
  const AudioBufferId buffer = backend_->CreateStreamBuffer(std::move(stream), error);
  if (buffer == 0) return nullptr;
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), format, weak_from_this(), this, buffer));
}

// The generation rejects ids of an earlier source in a reused slot. The pointer is good only until
// CreateSource grows slots_.
AudioCore::SourceSlot* AudioCore::Slot(SourceId id) {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  SourceSlot& s = slots_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const AudioCore::SourceSlot* AudioCore::Slot(SourceId id) const {
  return const_cast<AudioCore*>(this)->Slot(id);
}

SourceId AudioCore::CreateSource(SourceSettings settings) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  SourceSlot& s = slots_[index];
  s.alive = true;
  s.state = PlayState::Stopped;
  s.finished = false;
  s.voice = -1;
  s.pausedFrame = 0;
  s.settings = std::move(settings);
  s.settings.volume = SaneVolume(s.settings.volume);
  s.settings.pitch = SanePitch(s.settings.pitch);
  s.settings.priority = SanePriority(s.settings.priority);
  return SourceId{index, s.generation};
}

void AudioCore::DestroySource(SourceId id) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  if (s->voice >= 0) End(*s);
  // Drops the clip reference, which may free the buffer, so the voice had to be stopped first. A
  // paused source holds no voice and needs no End.
  s->settings = SourceSettings{};
  s->alive = false;
  // Makes old ids stale; zero is skipped on wrap-around because it marks the null id.
  if (++s->generation == 0) s->generation = 1;
  freeSlots_.push_back(id.index);
}

VoiceParams AudioCore::ParamsOf(const SourceSlot& slot) const {
  return VoiceParams{slot.settings.volume, slot.settings.pitch, slot.settings.loop};
}

// Also used on slots without a voice, so that a start that fails still reads as finished. An
// explicit stop sets the flag too.
void AudioCore::End(SourceSlot& slot) {
  if (slot.voice >= 0) {
    backend_->Stop(slot.voice);
    voiceOwner_[static_cast<size_t>(slot.voice)] = -1;
    slot.voice = -1;
  }
  slot.state = PlayState::Stopped;
  slot.pausedFrame = 0;
  slot.finished = true;
}

// Returns a free voice, or one taken from another source, without recording the new owner;
// StartOnVoice does that. Gives -1 if there are no voices or the newcomer is less important than
// every sound playing.
int AudioCore::AcquireVoice(uint32_t index) {
  for (size_t v = 0; v < voiceOwner_.size(); ++v)
    if (voiceOwner_[v] < 0) return static_cast<int>(v);

  // Every voice is busy: find the most expendable sound.
  int victim = -1;
  // A larger priority number means less important. Among one-shots with priorities 128, 200 and
  // 200 and volumes 0.1, 1.0 and 0.3, the third goes first: priority rules out the first, volume
  // decides between the others.
  auto expendable = [&](const SourceSlot& a, const SourceSlot& b) {  // a more expendable than b
    if (a.settings.priority != b.settings.priority) return a.settings.priority > b.settings.priority;
    if (a.settings.loop != b.settings.loop) return !a.settings.loop;
    if (a.settings.volume != b.settings.volume) return a.settings.volume < b.settings.volume;
    return a.startSerial < b.startSerial;
  };
  // Each voice has an owner here, so the indices are valid. `victim` is a voice number, not a slot
  // index.
  for (size_t v = 0; v < voiceOwner_.size(); ++v) {
    const SourceSlot& candidate = slots_[static_cast<size_t>(voiceOwner_[v])];
    if (victim < 0 || expendable(candidate, slots_[static_cast<size_t>(voiceOwner_[static_cast<size_t>(victim)])]))
      victim = static_cast<int>(v);
  }
  if (victim < 0) return -1;
  SourceSlot& loser = slots_[static_cast<size_t>(voiceOwner_[static_cast<size_t>(victim)])];
  // Equal priority still yields: a newcomer at 200 cuts a victim at 200, one at 201 is refused.
  if (loser.settings.priority < slots_[index].settings.priority) return -1;
  End(loser);
  return victim;
}

bool AudioCore::StartOnVoice(uint32_t index, int64_t frame) {
  SourceSlot& s = slots_[index];
  const AudioClip* clip = s.settings.clip.get();
  if (clip && clip->owner_ != this) {
    Log::Error("audio: clip '" + clip->name() + "' belongs to another audio system and cannot play here");
    clip = nullptr;
  }
  if (!clip || frame >= clip->frames()) {
    End(s);
    return false;
  }
  int voice = s.voice;
  if (voice < 0) voice = AcquireVoice(index);
  if (voice < 0) {
    Log::Debug("audio: every voice holds a more important sound; '" + clip->name() + "' is not played");
    End(s);
    return false;
  }
  if (clip->streamed()) {
    // A stream has one reading position: the source that played it before lets go.
    for (size_t other = 0; other < slots_.size(); ++other) {
      SourceSlot& o = slots_[other];
      if (other != index && o.alive && o.voice >= 0 && o.settings.clip.get() == clip) End(o);
    }
  }
  voiceOwner_[static_cast<size_t>(voice)] = static_cast<int>(index);
  s.voice = voice;
  s.state = PlayState::Playing;
  s.finished = false;
  s.pausedFrame = 0;
  s.startSerial = nextSerial_++;
  backend_->Start(voice, clip->buffer_, ParamsOf(s), frame);
  return true;
}

void AudioCore::SetClip(SourceId id, std::shared_ptr<const AudioClip> clip) {
  SourceSlot* s = Slot(id);
  // Setting the same clip again leaves a playing sound undisturbed.
  if (!s || s->settings.clip == clip) return;
  // The voice must let go of the buffer before the old clip is released, as that may destroy it.
  if (s->state != PlayState::Stopped) End(*s);
  s->settings.clip = std::move(clip);
}

void AudioCore::Play(SourceId id) {
  if (Slot(id)) StartOnVoice(id.index, 0);
}

void AudioCore::Stop(SourceId id) {
  SourceSlot* s = Slot(id);
  if (s && s->state != PlayState::Stopped) End(*s);
}

void AudioCore::Pause(SourceId id) {
  SourceSlot* s = Slot(id);
  if (!s || s->state != PlayState::Playing) return;
  // A hardware-clocked voice may have run out since the last update: then it has ended.
  if (!backend_->IsActive(s->voice)) {
    End(*s);
    return;
  }
  // The position is read before Stop detaches the buffer.
  const int64_t frame = backend_->Position(s->voice);
  backend_->Stop(s->voice);
  voiceOwner_[static_cast<size_t>(s->voice)] = -1;
  s->voice = -1;
  s->state = PlayState::Paused;
  s->pausedFrame = frame;
}

// Pausing gave the voice away, so resuming competes for one again and may leave the source
// finished instead.
void AudioCore::Resume(SourceId id) {
  SourceSlot* s = Slot(id);
  if (s && s->state == PlayState::Paused) StartOnVoice(id.index, s->pausedFrame);
}

void AudioCore::SetVolume(SourceId id, float volume) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  s->settings.volume = SaneVolume(volume);
  // Without a voice the value is just stored; StartOnVoice passes it on at the next start.
  if (s->voice >= 0) backend_->SetParams(s->voice, ParamsOf(*s));
}

void AudioCore::SetPitch(SourceId id, float pitch) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  s->settings.pitch = SanePitch(pitch);
  if (s->voice >= 0) backend_->SetParams(s->voice, ParamsOf(*s));
}

void AudioCore::SetLoop(SourceId id, bool loop) {
  SourceSlot* s = Slot(id);
  if (!s) return;
  s->settings.loop = loop;
  if (s->voice >= 0) backend_->SetParams(s->voice, ParamsOf(*s));
}

// Not sent to the backend: priority matters only when AcquireVoice next compares sounds.
void AudioCore::SetPriority(SourceId id, int priority) {
  if (SourceSlot* s = Slot(id)) s->settings.priority = SanePriority(priority);
}

void AudioCore::Seek(SourceId id, double seconds) {
  SourceSlot* s = Slot(id);
  if (!s || s->state == PlayState::Stopped || !s->settings.clip) return;
  const AudioClip& clip = *s->settings.clip;
  // Negative times become 0, and so does NaN, because max keeps its first argument when the
  // comparison fails.
  auto frame = static_cast<int64_t>(std::max(0.0, seconds) * clip.sampleRate());
  if (frame >= clip.frames()) {
    // An empty clip ends even when looping, which also keeps the modulo below from dividing by
    // zero.
    if (!s->settings.loop || clip.frames() == 0) {
      End(*s);
      return;
    }
    // Seeking to 2.5 s at 44100 Hz gives frame 110250; in a looping clip of 88200 frames that
    // wraps to 22050.
    frame %= clip.frames();
  }
  if (s->state == PlayState::Paused)
    s->pausedFrame = frame;
  else
    backend_->Seek(s->voice, frame);
}

// For a live source the reference points into slots_, so it must not be kept across CreateSource.
const SourceSettings& AudioCore::Settings(SourceId id) const {
  const SourceSlot* s = Slot(id);
  return s ? s->settings : kDeadSettings;
}

PlayState AudioCore::State(SourceId id) const {
  const SourceSlot* s = Slot(id);
  return s ? s->state : PlayState::Stopped;
}

bool AudioCore::Finished(SourceId id) const {
  const SourceSlot* s = Slot(id);
  return s && s->finished;
}

// Counts seconds of the clip's own material, whatever the pitch.
double AudioCore::Time(SourceId id) {
  const SourceSlot* s = Slot(id);
  if (!s || !s->settings.clip || s->settings.clip->sampleRate() <= 0) return 0.0;
  const double rate = s->settings.clip->sampleRate();
  switch (s->state) {
    case PlayState::Playing: return static_cast<double>(backend_->Position(s->voice)) / rate;
    case PlayState::Paused: return static_cast<double>(s->pausedFrame) / rate;
    case PlayState::Stopped: break;
  }
  return 0.0;
}

void AudioCore::Update(double seconds) {
  // Advancing first lets a sound that runs out within this step be ended in the same call.
  backend_->Advance(seconds);
  for (size_t v = 0; v < voiceOwner_.size(); ++v) {
    const int owner = voiceOwner_[v];
    if (owner >= 0 && !backend_->IsActive(static_cast<int>(v))) End(slots_[static_cast<size_t>(owner)]);
  }
}

int AudioCore::activeVoices() const {
  return static_cast<int>(std::count_if(voiceOwner_.begin(), voiceOwner_.end(), [](int o) { return o >= 0; }));
}

}  // namespace engine
