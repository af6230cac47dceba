#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioCore.h"
#include "engine/audio/OutputOpener.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/audio/sndfile/SoundFile.h"
#include "engine/core/Log.h"

namespace engine {

// Keeps what a game-clocked backend mixes: in memory, or streamed to a file.
class AudioSystem::Recorder final : public MixSink {
 public:
  // Called by the backend with each mixed block. A block goes either to the file or to memory,
  // never both, so memory_ stays empty while a file is open. A failing file is logged once,
  // however many blocks follow.
  void Mixed(const float* interleaved, int frames, int channels) override {
    channels_ = channels;
    if (file_) {
      if (!file_->WriteFrames(interleaved, frames) && !writeErrorReported_) {
        writeErrorReported_ = true;
        Log::Error("audio: writing the recording failed (disk full?); the rest of the mix is lost");
      }
      return;
    }
    // The cast widens before multiplying, so large blocks do not overflow int; 441 stereo frames
    // append 882 floats.
    memory_.insert(memory_.end(), interleaved, interleaved + static_cast<ptrdiff_t>(frames) * channels);
  }

  std::unique_ptr<SoundFile> file_;
  std::vector<float> memory_;
  int channels_ = 2;
  bool writeErrorReported_ = false;
};

const char* ToString(AudioMode mode) {
  switch (mode) {
    case AudioMode::Default: return "default";
    case AudioMode::Null: return "null";
    case AudioMode::Recording: return "recording";
  }
  // Reached only by a value outside the enum.
  return "?";
}

namespace {

// A software mix that goes nowhere, else a backend without any mixing at all.
std::unique_ptr<AudioBackend> OpenSilent(const AudioDef& def) {
  // Never returns null: SilentBackend needs no device or library, so it ends the chain of
  // fallbacks.
  if (!def.clockOnly) {
    std::string error;
    if (auto loopback = OpenALBackend::OpenLoopback(def.mixRate, def.maxVoices, &error)) return loopback;
    Log::Info("audio: " + error + "; sources are advanced by the clock alone");
  }
  return std::make_unique<SilentBackend>(def.maxVoices);
}

std::filesystem::path PathFromUtf8(std::string_view text) {
  // A char8_t string makes the path read the bytes as UTF-8 on every platform; a plain char string
  // would be taken in the native narrow encoding, which on Windows may not be UTF-8.
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string s = path.u8string();
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

// Ogg clips at least this long (seconds) are streamed; shorter ones are decoded whole.
constexpr double kStreamSeconds = 10;

}  // namespace

AudioSystem::AudioSystem(AudioDef def, OutputOpener* ahead) : def_(WithinLimits(std::move(def))) {
  std::unique_ptr<AudioBackend> backend;
  switch (def_.mode) {
    case AudioMode::Default: {
      OpenedOutput output = ahead ? ahead->Open(def_) : OutputOpener().Open(def_);
      if (output.device) {
        backend = std::move(output.device);
        mode_ = AudioMode::Default;
      } else {
        Log::Warning("audio: " + output.deviceError + "; the game runs without sound");
        backend = output.loopback ? std::move(output.loopback) : OpenSilent(def_);
        mode_ = AudioMode::Null;
      }
      break;
    }
    case AudioMode::Null:
      backend = OpenSilent(def_);
      mode_ = AudioMode::Null;
      break;
    case AudioMode::Recording: {
      std::string error;
      backend = OpenALBackend::OpenLoopback(def_.mixRate, def_.maxVoices, &error);
      if (backend) {
        recorder_ = std::make_unique<Recorder>();
        if (!def_.recordPath.empty()) {
          recorder_->file_ = SoundFile::Create(def_.recordPath, backend->mixRate(), backend->mixChannels(), &error);
          if (!recorder_->file_)
            Log::Error("audio: cannot write the recording to " + Utf8Of(def_.recordPath) + ": " + error +
                       "; keeping it in memory");
        }
        backend->SetSink(recorder_.get());
        mode_ = AudioMode::Recording;
      } else {
        Log::Error("audio: cannot record the mix: " + error + "; running without sound");
        backend = std::make_unique<SilentBackend>(def_.maxVoices);
        mode_ = AudioMode::Null;
      }
      break;
    }
  }
  core_ = std::make_shared<AudioCore>(std::move(backend));
  Log::Info(std::string("audio: ") + ToString(mode_) + " mode on " + core_->backend().name() + ", " +
            std::to_string(core_->backend().voiceCount()) + " voices");
}

AudioSystem::~AudioSystem() {
  clips_.clear();
  // The sink is detached before the core is let go and the file closed, so the backend cannot
  // write into a finished recording.
  if (core_) core_->backend().SetSink(nullptr);
  core_.reset();
  if (recorder_ && recorder_->file_) recorder_->file_->Close();
}

std::string AudioSystem::backendName() const { return core_->backend().name(); }
bool AudioSystem::hasOutput() const { return core_->backend().hasOutput(); }
int AudioSystem::maxVoices() const { return core_->backend().voiceCount(); }
int AudioSystem::activeVoices() const { return core_->activeVoices(); }
int AudioSystem::mixRate() const { return core_->backend().mixRate(); }

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view name) {
  std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  auto clip = LoadFromContent(key);
  // A null clip is stored as well, so a file added later under a missed name is found only after
  // ClearClipCache.
  clips_.emplace(std::move(key), clip);
  return clip;
}

bool AudioSystem::IsCached(std::string_view name) const { return clips_.contains(std::string(name)); }

std::shared_ptr<const AudioClip> AudioSystem::LoadFromContent(const std::string& name) {
  const std::filesystem::path base = def_.contentDir / PathFromUtf8(name);
  std::filesystem::path found;
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path candidate = base;
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) {
      found = std::move(candidate);
      break;
    }
  }
  if (found.empty()) {
    Log::Warning("audio: no clip \"" + name + "\" (looked for " + Utf8Of(base) + ".wav and .ogg)");
    return nullptr;
  }
  std::string error;
  if (found.extension() == ".ogg") {
    // Compressed music is streamed: opening it reads the file, decoding waits for the playing.
    auto stream = SoundFile::OpenStream(found, &error);
    if (stream && stream->frames() >= static_cast<int64_t>(kStreamSeconds * stream->sampleRate())) {
      auto clip = core_->CreateStreamClip(name, std::move(stream), &error);
      if (!clip) Log::Error("audio: cannot stream clip \"" + name + "\": " + error);
      return clip;
    }
  }
  auto pcm = SoundFile::Read(found, &error);
  if (!pcm) {
    Log::Error("audio: cannot read clip \"" + name + "\" from " + Utf8Of(found) + ": " + error);
    return nullptr;
  }
  auto clip = core_->CreateClip(name, *pcm, &error);
  if (!clip) Log::Error("audio: cannot load clip \"" + name + "\" into the mixer: " + error);
  return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::CreateClip(std::string name, const PcmData& pcm) {
  std::string error;
  // The channel test comes first, so the remainder below never divides by zero. Five samples in
  // stereo leave a remainder of 1 and are refused.
  if ((pcm.channels != 1 && pcm.channels != 2) || pcm.sampleRate <= 0 ||
      pcm.samples.size() % static_cast<size_t>(pcm.channels) != 0) {
    Log::Error("audio: clip \"" + name + "\" has malformed samples (mono or stereo, positive rate, whole frames)");
    return nullptr;
  }
  auto clip = core_->CreateClip(name, pcm, &error);
  if (!clip) Log::Error("audio: cannot load clip \"" + name + "\" into the mixer: " + error);
  return clip;
}

void AudioSystem::ClearClipCache() { clips_.clear(); }

AudioSource AudioSystem::CreateSource(AudioSourceDef def) {
  const SourceId id = core_->CreateSource(
      SourceSettings{std::move(def.clip), def.volume, def.pitch, def.loop, def.priority});
  // The source converts core_ to a weak reference, so sources left over do not keep a closed
  // system alive.
  return AudioSource(core_, id.index, id.generation);
}

void AudioSystem::Update(double realSeconds) {
  // The negated test turns NaN as well as zero and negative times into 0. The core is still
  // updated while suspended, only with no time passing.
  core_->Update(suspended_ || !(realSeconds > 0) ? 0.0 : realSeconds);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
  core_->backend().SetMasterGain(masterVolume_);
}

void AudioSystem::SetSuspended(bool suspended) {
  // Both are needed: the flag keeps Update from passing time, and the backend holds its own
  // output.
  suspended_ = suspended;
  core_->backend().SetSuspended(suspended);
}

std::span<const float> AudioSystem::recording() const {
  if (!recorder_) return {};
  // A view into memory_, which the next mixed block may reallocate; copy whatever must last beyond
  // the next Update.
  return recorder_->memory_;
}

double AudioSystem::recordedSeconds() const {
  if (!recorder_ || mixRate() <= 0) return 0.0;
  // Memory counts samples, so they are divided by channels first: 88200 stereo floats are 44100
  // frames, or 1 second at 44100 Hz. channels_ starts at 2, so this also holds before the first
  // block.
  const int64_t frames = recorder_->file_ ? recorder_->file_->framesWritten()
                                          : static_cast<int64_t>(recorder_->memory_.size()) / recorder_->channels_;
  return static_cast<double>(frames) / mixRate();
}

void AudioSystem::ClearRecording() {
  // Affects memory only; a recording going to a file keeps its frames.
  if (recorder_) recorder_->memory_.clear();
}

bool AudioSystem::SaveRecording(const std::filesystem::path& path) const {
  std::string error;
  const int channels = recorder_ ? recorder_->channels_ : 2;
  // A backend that does not mix reports rate 0, so the clamped rate from the settings is used to
  // give the file a usable format.
  auto file = SoundFile::Create(path, mixRate() > 0 ? mixRate() : def_.mixRate, channels, &error);
  if (!file) {
    Log::Error("audio: cannot save the recording to " + Utf8Of(path) + ": " + error);
    return false;
  }
  const std::span<const float> mix = recording();
  if (!file->WriteFrames(mix.data(), static_cast<int64_t>(mix.size()) / channels)) {
    Log::Error("audio: writing the recording to " + Utf8Of(path) + " failed");
    return false;
  }
  file->Close();
  return true;
}

}  // namespace engine
