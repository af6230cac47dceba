#include "engine/audio/AudioService.h"

#include "engine/audio/OutputOpener.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

AudioDef& DefaultDef() {
  // A function-local static is built on first use, so settings can be made before any engine
  // exists.
  static AudioDef def;
  return def;
}

}  // namespace

AudioService::AudioService(Engine& engine)
    : engine_(engine), system_(DefFor(engine), engine.FindSubsystem<OutputOpener>()) {}

AudioDef AudioService::DefFor(Engine& engine) {
  AudioDef def = DefaultDef();
  // Only the copy is filled in; the shared defaults stay empty, and a later engine gets its own
  // folder.
  if (def.contentDir.empty()) def.contentDir = engine.resources().contentDir();
  return def;
}

AudioService& AudioService::Get() { return Engine::Current().Subsystem<AudioService>(); }

AudioService* AudioService::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSubsystem<AudioService>() : nullptr;
}

void AudioService::SetDefaults(AudioDef def) { DefaultDef() = std::move(def); }

void AudioService::SetDefaultMode(AudioMode mode) { DefaultDef().mode = mode; }

const AudioDef& AudioService::Defaults() { return DefaultDef(); }

void AudioService::OpenOutputAhead(Engine& engine) { engine.Subsystem<OutputOpener>().OpenAhead(DefaultDef()); }

void AudioService::SetFocus(bool hasFocus) {
  focused_ = hasFocus;
  system_.SetSuspended(!hasFocus);
}

void AudioService::PollInput() { system_.Update(engine_.time().unscaledDeltaTime); }

}  // namespace engine
