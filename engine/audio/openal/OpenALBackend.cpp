#include "engine/audio/openal/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/openal/OpenALStream.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// The loopback entry points are looked up at run time; they are not exported as symbols.
struct LoopbackApi {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

const LoopbackApi& Loopback() {
  // A function-local static, so the lookup runs once, on first use, and later calls share the
  // result.
  static const LoopbackApi api = [] {
    LoopbackApi a;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return a;
    a.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    a.formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    a.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // All or nothing: if one entry point is missing, the others are cleared too. Callers can
    // therefore test `open` alone before using any of the three.
    if (!a.open || !a.formatSupported || !a.render) a = LoopbackApi{};
    return a;
  }();
  return api;
}

const char* AlErrorText(ALenum e) {
  switch (e) {
    case AL_INVALID_NAME: return "invalid name";
    case AL_INVALID_ENUM: return "invalid enum";
    case AL_INVALID_VALUE: return "invalid value";
    case AL_INVALID_OPERATION: return "invalid operation";
    case AL_OUT_OF_MEMORY: return "out of memory";
    default: return "unknown error";
  }
}

// Frames rendered per alcRenderSamplesSOFT call; bounds the scratch buffer.
constexpr int kRenderChunk = 1024;

}  // namespace

bool OpenALBackend::LoopbackAvailable() { return Loopback().open != nullptr; }

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDevice(const std::string& deviceName, int voices,
                                                         std::string* error) {
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    if (error) *error = deviceName.empty() ? "no default output device" : "cannot open output device '" + deviceName + "'";
    return nullptr;
  }
  // From here on the object owns the device, so each early return below closes it, and the context
  // if there is one, through the destructor.
  std::unique_ptr<OpenALBackend> b(new OpenALBackend());
  b->device_ = device;
  const char* label = nullptr;
  if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")) label = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!label) label = alcGetString(device, ALC_DEVICE_SPECIFIER);
  b->name_ = std::string("OpenAL Soft: ") + (label ? label : "?");

  // Ask for enough sources of either kind; the device may grant fewer. HRTF is for 3D sound
  // on headphones and would colour a 2D game's mix.
  std::vector<ALCint> attrs = {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, voices};
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) attrs.insert(attrs.end(), {ALC_HRTF_SOFT, ALC_FALSE});
  // The attribute list is made of key and value pairs and must end with a zero.
  attrs.push_back(0);
  b->context_ = alcCreateContext(device, attrs.data());
  if (!b->context_) {
    if (error) *error = "cannot create a context on '" + b->name_ + "'";
    return nullptr;
  }
  if (!b->Finish(voices, error)) return nullptr;
  return b;
}

std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(int mixRate, int voices, std::string* error) {
  const LoopbackApi& api = Loopback();
  if (!api.open) {
    if (error) *error = "OpenAL has no ALC_SOFT_loopback";
    return nullptr;
  }
  ALCdevice* device = api.open(nullptr);
  if (!device) {
    if (error) *error = "cannot open a loopback device";
    return nullptr;
  }
  std::unique_ptr<OpenALBackend> b(new OpenALBackend());
  b->device_ = device;
  b->loopback_ = true;
  b->mixRate_ = mixRate;
  b->name_ = "OpenAL Soft loopback";
  // Asked before the context is made, so an unsupported rate gets a message of its own instead of
  // a general context failure.
  if (!api.formatSupported(device, mixRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    if (error) *error = "loopback mixing of stereo float at " + std::to_string(mixRate) + " Hz is not supported";
    return nullptr;
  }
  std::vector<ALCint> attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, mixRate, ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, voices};
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) attrs.insert(attrs.end(), {ALC_HRTF_SOFT, ALC_FALSE});
  attrs.push_back(0);
  b->context_ = alcCreateContext(device, attrs.data());
  if (!b->context_) {
    if (error) *error = "cannot create a loopback context";
    return nullptr;
  }
  // Room for one chunk of interleaved stereo: 1024 frames × 2 channels = 2048 floats. Advance
  // never renders more than that at a time.
  b->scratch_.resize(static_cast<size_t>(kRenderChunk) * 2);
  if (!b->Finish(voices, error)) return nullptr;
  return b;
}

bool OpenALBackend::Finish(int voices, std::string* error) {
  Bind();
  alGetError();
  alDistanceModel(AL_NONE);
  directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels");
  for (int i = 0; i < voices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
    if (directChannels_) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    sources_.push_back(source);
  }
  voiceStream_.assign(sources_.size(), 0);
  alGetError();
  if (sources_.empty()) {
    if (error) *error = "'" + name_ + "' gives no sources";
    return false;
  }
  return true;
}

OpenALBackend::~OpenALBackend() {
  if (context_) {
    Bind();
    for (ALuint s : sources_) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
    streams_.clear();
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
  }
  if (device_) alcCloseDevice(Dev(device_));
}

void OpenALBackend::Bind() const {
  // The current context is process-wide state, so another backend may have changed it since the
  // last call. The comparison saves a switch when nothing changed.
  if (alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

// Uploads the clip and returns OpenAL's own buffer name as the id. 0 means failure, which cannot
// clash with a real buffer since OpenAL reserves that name for "no buffer".
AudioBufferId OpenALBackend::CreateBuffer(const PcmData& pcm, std::string* error) {
  if ((pcm.channels != 1 && pcm.channels != 2) || pcm.sampleRate <= 0) {
    if (error) *error = "malformed sound data";
    return 0;
  }
  const size_t bytes = pcm.samples.size() * sizeof(int16_t);
  // OpenAL takes the size as a 32-bit signed int. The limit is 2,147,483,647 bytes, or about 536
  // million stereo frames at 4 bytes each; a larger size would not survive the cast below.
  if (bytes > static_cast<size_t>(std::numeric_limits<ALsizei>::max())) {
    if (error) *error = "clip too large for one buffer";
    return 0;
  }
  Bind();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (ALenum e = alGetError(); e != AL_NO_ERROR) {
    if (error) *error = std::string("alGenBuffers: ") + AlErrorText(e);
    return 0;
  }
  alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
               static_cast<ALsizei>(bytes), pcm.sampleRate);
  if (ALenum e = alGetError(); e != AL_NO_ERROR) {
    // The name already exists although the upload failed; delete it, as it is not yet in buffers_
    // and the destructor would miss it.
    alDeleteBuffers(1, &buffer);
    if (error) *error = std::string("alBufferData: ") + AlErrorText(e);
    return 0;
  }
  buffers_.push_back(buffer);
  return buffer;
}

AudioBufferId OpenALBackend::CreateStreamBuffer(std::unique_ptr<PcmStream> stream, std::string* error) {
  if (!stream || (stream->channels() != 1 && stream->channels() != 2) || stream->sampleRate() <= 0) {
    if (error) *error = "malformed sound stream";
    return 0;
  }
  Bind();
  auto entry = std::make_unique<OpenALStream>(std::move(stream));
  if (!entry->ok()) {
    if (error) *error = "cannot make the buffers of a sound stream";
    return 0;
  }
  for (size_t i = 0; i < streams_.size(); ++i) {
    if (!streams_[i]) {
      streams_[i] = std::move(entry);
      return kStreamIds + static_cast<AudioBufferId>(i);
    }
  }
  streams_.push_back(std::move(entry));
  return kStreamIds + static_cast<AudioBufferId>(streams_.size() - 1);
}

OpenALStream* OpenALBackend::StreamOf(AudioBufferId buffer) const {
  if (buffer < kStreamIds || buffer - kStreamIds >= streams_.size()) return nullptr;
  return streams_[buffer - kStreamIds].get();
}

OpenALStream* OpenALBackend::VoiceStream(int voice) const {
  return StreamOf(voiceStream_.at(static_cast<size_t>(voice)));
}

void OpenALBackend::PumpStreams() {
  for (size_t v = 0; v < sources_.size(); ++v)
    if (OpenALStream* stream = VoiceStream(static_cast<int>(v))) stream->Pump(sources_[v]);
}

void OpenALBackend::DestroyBuffer(AudioBufferId buffer) {
  if (OpenALStream* stream = StreamOf(buffer)) {
    Bind();
    for (size_t v = 0; v < sources_.size(); ++v) {
      if (voiceStream_[v] != buffer) continue;
      stream->Detach(sources_[v]);
      voiceStream_[v] = 0;
    }
    streams_[buffer - kStreamIds].reset();
    return;
  }
  auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
  if (it == buffers_.end()) return;
  Bind();
  alDeleteBuffers(1, &buffer);
  buffers_.erase(it);
}

void OpenALBackend::ApplyParams(uint32_t source, const VoiceParams& params) const {
  alSourcef(source, AL_GAIN, params.gain);
  alSourcef(source, AL_PITCH, params.pitch);
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

void OpenALBackend::Start(int voice, AudioBufferId buffer, const VoiceParams& params, int64_t startFrame) {
  const ALuint source = sources_.at(static_cast<size_t>(voice));
  Bind();
  alGetError();
  if (OpenALStream* old = VoiceStream(voice)) old->Detach(source);
  voiceStream_[static_cast<size_t>(voice)] = 0;
  if (OpenALStream* stream = StreamOf(buffer)) {
    // One voice at a time plays a stream: another one playing it lets go.
    for (size_t v = 0; v < sources_.size(); ++v) {
      if (voiceStream_[v] != buffer) continue;
      stream->Detach(sources_[v]);
      voiceStream_[v] = 0;
    }
    ApplyParams(source, params);
    if (stream->Start(source, startFrame, params.loop)) voiceStream_[static_cast<size_t>(voice)] = buffer;
    return;
  }
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  ApplyParams(source, params);
  if (startFrame > 0) {
    // An offset set on a stopped source applies when it starts; one past the end is refused,
    // and then nothing should play at all.
    alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(std::min<int64_t>(startFrame, std::numeric_limits<ALint>::max())));
    if (alGetError() != AL_NO_ERROR) {
      alSourcei(source, AL_BUFFER, 0);
      return;
    }
  }
  alSourcePlay(source);
}

void OpenALBackend::Stop(int voice) {
  const ALuint source = sources_.at(static_cast<size_t>(voice));
  Bind();
  if (OpenALStream* stream = VoiceStream(voice)) {
    stream->Detach(source);
    voiceStream_[static_cast<size_t>(voice)] = 0;
    return;
  }
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
}

void OpenALBackend::SetParams(int voice, const VoiceParams& params) {
  Bind();
  const ALuint source = sources_.at(static_cast<size_t>(voice));
  ApplyParams(source, params);
  if (OpenALStream* stream = VoiceStream(voice)) {
    // A stream loops by going back to its start as it decodes, never in OpenAL.
    stream->SetLoop(params.loop);
    alSourcei(source, AL_LOOPING, AL_FALSE);
  }
}

bool OpenALBackend::IsActive(int voice) {
  Bind();
  if (OpenALStream* stream = VoiceStream(voice)) return stream->Active(sources_.at(static_cast<size_t>(voice)));
  ALint state = AL_STOPPED;
  alGetSourcei(sources_.at(static_cast<size_t>(voice)), AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

int64_t OpenALBackend::Position(int voice) {
  Bind();
  if (OpenALStream* stream = VoiceStream(voice)) return stream->Position(sources_.at(static_cast<size_t>(voice)));
  ALint offset = 0;
  alGetSourcei(sources_.at(static_cast<size_t>(voice)), AL_SAMPLE_OFFSET, &offset);
  return offset;
}

void OpenALBackend::Seek(int voice, int64_t frame) {
  const ALuint source = sources_.at(static_cast<size_t>(voice));
  Bind();
  alGetError();
  if (OpenALStream* stream = VoiceStream(voice)) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // The loop setting lives in the stream; a start past the end stops it, as for a buffer.
    const bool paused = state == AL_PAUSED;
    if (!stream->Start(source, std::max<int64_t>(frame, 0), stream->looping())) voiceStream_[static_cast<size_t>(voice)] = 0;
    else if (paused) alSourcePause(source);
    return;
  }
  alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(std::clamp<int64_t>(frame, 0, std::numeric_limits<ALint>::max())));
  if (alGetError() != AL_NO_ERROR) alSourceStop(source);  // past the end
}

void OpenALBackend::SetMasterGain(float gain) {
  Bind();
  alListenerf(AL_GAIN, gain);
}

void OpenALBackend::SetSuspended(bool suspended) {
  // Repeated calls with the same value do nothing, so the device and its sources see only real
  // changes.
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (loopback_) return;  // a loopback device only mixes when asked to
  if (alcIsExtensionPresent(Dev(device_), "ALC_SOFT_pause_device")) {
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(Dev(device_), "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(Dev(device_), "alcDeviceResumeSOFT"));
    if (pause && resume) {
      (suspended ? pause : resume)(Dev(device_));
      return;
    }
  }
  // Without the device extension, pause the playing sources and resume exactly those.
  Bind();
  for (ALuint s : sources_) {
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    // Nothing else in this class pauses a source, so the paused state itself marks which ones to
    // resume; no list is needed.
    if (suspended && state == AL_PLAYING) alSourcePause(s);
    if (!suspended && state == AL_PAUSED) alSourcePlay(s);
  }
}

void OpenALBackend::Advance(double seconds) {
  if (!streams_.empty()) {
    Bind();
    PumpStreams();
  }
  if (!loopback_) {
    if (!disconnectReported_ && alcIsExtensionPresent(Dev(device_), "ALC_EXT_disconnect")) {
      ALCint connected = ALC_TRUE;
      alcGetIntegerv(Dev(device_), ALC_CONNECTED, 1, &connected);
      if (!connected) {
        disconnectReported_ = true;
        Log::Error("audio: the output device '" + name_ + "' was disconnected; sounds end at once from now on");
      }
    }
    return;
  }
  if (suspended_ || !(seconds > 0)) return;
  Bind();
  // A mix nobody hears and nothing plays in would only cost time.
  if (!sink_ && std::none_of(sources_.begin(), sources_.end(), [](ALuint s) {
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
      })) {
    pendingFrames_ = 0;
    return;
  }
  pendingFrames_ += seconds * mixRate_;
  auto frames = static_cast<int64_t>(std::floor(pendingFrames_));
  pendingFrames_ -= static_cast<double>(frames);
  while (frames > 0) {
    const int n = static_cast<int>(std::min<int64_t>(frames, kRenderChunk));
    if (!streams_.empty()) PumpStreams();
    Loopback().render(Dev(device_), scratch_.data(), n);
    if (sink_) sink_->Mixed(scratch_.data(), n, 2);
    frames -= n;
  }
}

}  // namespace engine
