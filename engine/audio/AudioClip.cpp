#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioCore.h"

namespace engine {

AudioClip::AudioClip(std::string name, const Format& format, std::weak_ptr<AudioCore> core, const AudioCore* owner,
                     AudioBufferId buffer)
    : name_(std::move(name)),
      sampleRate_(format.sampleRate),
      channels_(format.channels),
      frames_(format.frames),
      streamed_(format.streamed),
      core_(std::move(core)),
      owner_(owner),
      buffer_(buffer) {}

AudioClip::~AudioClip() {
  // Once the system is gone its backend has already freed every buffer.
  if (auto core = core_.lock()) core->backend().DestroyBuffer(buffer_);
}

}  // namespace engine
