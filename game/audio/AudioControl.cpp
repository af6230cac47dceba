#include "game/audio/AudioControl.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/level/pools/ParticleDestroySelf.h"
#include "game/level/pools/Pool_Sound.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/PlayerInfo.h"

namespace game {
namespace {

// The three SFX names are pool keys for Pool_Sound::GetResources; kBackgroundMusic is a clip name
// for GetClip.
constexpr const char* kOnce = "SFX_Once";
constexpr const char* kSingle = "SFX_Single";
constexpr const char* kLoop = "SFX_Loop";
constexpr const char* kBackgroundMusic = "Bgm";

// Timers run down by frame deltas; what is left after float rounding (0.1 - 5 × 0.02 is not
// exactly 0) must still read as "over", or a gate would hold for one frame too many.
void RunDown(float& value, float dt) {
  // Zero is the resting value: the gate checks compare with it exactly, so a finished timer must
  // not drift below it.
  if (value <= 0) return;
  value -= dt;
  if (value < 1e-4f) value = 0;
}

// An object without a source is logged and handed back to the pool here, so callers only test for
// null and have nothing to return themselves.
engine::AudioSourceComponent* SourceOf(engine::GameObject* object, const char* pooledName) {
  if (!object) return nullptr;
  auto* source = object->GetComponent<engine::AudioSourceComponent>();
  if (!source) {
    engine::Log::Error(std::string("the pooled sound object \"") + pooledName + "\" has no AudioSource");
    Pool_Sound::RemoveResources(object);
  }
  return source;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void AudioControl::Awake() {
  inst = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  auto* music = gameObject().GetComponent<engine::AudioSourceComponent>();
  if (!music) {
    // Looping and priority are set only on a source added here; one already on the object keeps
    // its own settings.
    music = gameObject().AddComponent<engine::AudioSourceComponent>();
    music->SetLoop(true);
    music->SetPriority(0);
  }
  music->SetClip(std::shared_ptr<const engine::AudioClip>{});
  Music = music;
}

void AudioControl::OnDestroy() {
  // The lookup may find no tween system, in which case there is no fade to kill.
  if (auto* tweens = engine::Engine::Current().FindSubsystem<engine::TweenSystem>(); tweens && ChangeVolume.IsValid())
    tweens->manager().Kill(ChangeVolume);
  // Cleared only while it still points here, so a later instance that has taken over stays
  // registered.
  if (inst == this) inst = nullptr;
}

void AudioControl::OnApplicationFocus(bool hasFocus) {
  if (engine::AudioService* service = engine::AudioService::Find()) service->SetFocus(hasFocus);
}

void AudioControl::Update() {
  const float dt = engine::Time::deltaTime();
  for (auto& [name, single] : SingleMusic) RunDown(single.TimeValue, dt);
  for (auto& [name, change] : ChangeMusic) {
    RunDown(change.TimeValue, dt);
    RunDown(change.IntervalTimeValue, dt);
  }
}

// ---- boot -----------------------------------------------------------------------------------

void AudioControl::Preloading() {
  // The results are ignored: the calls are made to fill the clip cache before the first play.
  ChackClip(kBackgroundMusic);
  ChackClip("拉霸转动时音效");
  PreloadChangeMusic();
}

void AudioControl::AddChangeMusic(const std::string& name, float resetTime, int allNum, float onceValue,
                                  float intervalTime) {
  // The step and both timers stay at 0, so the first play is accepted at base pitch. Adding a name
  // again replaces its entry and restarts its climb.
  ChangeMusicData data;
  data.Key = name;
  data.ResetTime = resetTime;
  data.AllNum = allNum;
  data.OnceValue = onceValue;
  data.IntervalTime = intervalTime;
  ChangeMusic[name] = data;
}

void AudioControl::PreloadChangeMusic() {
  // The numbers are reset time, step count, pitch per step and interval. EatSound climbs from 1.0
  // to 1.9 over ten plays, then starts again at 1.0.
  AddChangeMusic("EatSound", 1, 10, 0.1f, 0.1f);
  AddChangeMusic("SadFrog", 1, 5, 0.02f, 0.1f);
  // An interval of 0 never closes the gate, so several plays in one frame are all accepted and
  // each one climbs a step.
  AddChangeMusic("吐东西时升调", 1, 15, 0.1f, 0);
}

void AudioControl::Init() {
  // Volumes are applied first so that the tune starts at the player's level. A repeated call
  // refreshes them without restarting music that is playing.
  RefreshMusicScale();
  RefreshSFXScale();
  // The kitchen plays its tune from the home screen on; the volume above already says whether
  // the player hears it.
  if (Music && !Music->isPlaying()) ShowMusic(kBackgroundMusic);
}

// ---- volumes --------------------------------------------------------------------------------

float AudioControl::PlayerMusicScale() const {
  return DataContral::playerData ? DataContral::playerData->MusicScale : 1.0f;
}

float AudioControl::PlayerSFXScale() const {
  // Without a player record the current scale is kept, so a refresh then changes nothing.
  return DataContral::playerData ? DataContral::playerData->SFXScale : SFXScale;
}

void AudioControl::RefreshMusicScale() {
  if (Music) Music->SetVolume(PlayerMusicScale());
}

void AudioControl::RefreshSFXScale() {
  SFXScale = PlayerSFXScale();
  // The loop's share is stored apart from the scale: a share of 0.5 gives volume 0 at scale 0 and
  // returns to 0.5 at scale 1. One-shots are in neither map and keep the volume they started with.
  for (auto& [name, loop] : LoopMusic)
    if (loop.Source) loop.Source->SetVolume(SFXScale * loop.VolumeValue);
  for (auto& [name, single] : SingleMusic)
    if (single.Source) single.Source->SetVolume(SFXScale);
}

void AudioControl::AdjustMusicVolume(float volume, float time) {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  // The old fade has to go first, or two tweens would write the same volume. Clearing the handle
  // keeps it from naming a killed tween if there is no music source.
  if (ChangeVolume.IsValid()) tweens.manager().Kill(ChangeVolume);
  ChangeVolume = {};
  engine::AudioSourceComponent* music = Music.Get();
  if (!music) return;
  // The callbacks hold this Ref and test it on every call, because the source may go away while
  // the fade runs.
  const engine::Ref<engine::AudioSourceComponent> target = Music;
  // The end volume is computed once, here: MusicScale 1 with `volume` 0.3 fades to 0.3, and a
  // scale changed during the fade does not move that goal.
  auto fade = engine::Tweens::To<float>(
      [target] { return target ? target->volume() : 0.0f; },
      [target](const float& v) {
        if (target) target->SetVolume(v);
      },
      PlayerMusicScale() * volume, time);
  fade->SetEase(engine::Ease::Linear);
  ChangeVolume = tweens.Play(*music, std::move(fade));
}

// ---- clips and music ------------------------------------------------------------------------

std::shared_ptr<const engine::AudioClip> AudioControl::GetClip(const std::string& name) {
  if (auto it = AudioClips.find(name); it != AudioClips.end()) return it->second;
  auto clip = engine::AudioService::Get().system().LoadClip("Music/" + name);
  AudioClips.emplace(name, clip);
  return clip;
}

bool AudioControl::ChackClip(const std::string& name) { return GetClip(name) != nullptr; }

void AudioControl::Preload(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) GetClip(std::string(name));
}

void AudioControl::ShowMusic(const std::string& name) {
  auto clip = GetClip(name);
  if (!Music) return;
  // The one channel is reused, so the new tune replaces the old one and plays at whatever volume
  // the last refresh or fade left.
  Music->SetClip(clip);
  Music->Play();
}

void AudioControl::StopMusic() {
  if (!Music) return;
  Music->SetClip(std::shared_ptr<const engine::AudioClip>{});
  Music->Stop();
}

// ---- effects --------------------------------------------------------------------------------

engine::AudioSourceComponent* AudioControl::ShowSFX(const std::string& name, float time, float pitch, float volume) {
  // Checked before borrowing, so a missing clip takes no object from the pool.
  if (!ChackClip(name)) {
    engine::Log::Warning("没有这个音乐！");
    return nullptr;
  }
  engine::GameObject* object = Pool_Sound::GetResources(kOnce);
  engine::AudioSourceComponent* source = SourceOf(object, kOnce);
  if (!source) return nullptr;
  // Every setting is written on each play, since a pooled source may still carry the pitch or
  // volume of its previous use.
  source->SetClip(GetClip(name));
  source->SetLoop(false);
  source->SetVolume(SFXScale * volume);
  source->SetPitch(pitch);
  source->Play();
  const float life = time != 0 ? time : static_cast<float>(source->clipLength()) + 0.1f;
  if (auto* timer = object->GetComponent<ParticleDestroySelf>()) {
    timer->RefreshTime(life);
  } else {
    engine::Log::Error("the pooled sound object \"SFX_Once\" has no ParticleDestroySelf; it is given back at once");
    // Without the timer nothing would return the object later. The result is null because the
    // source is no longer the caller's to use.
    Pool_Sound::RemoveResources(object);
    return nullptr;
  }
  return source;
}

void AudioControl::ShowSingleSFX(const std::string& name, float time) {
  if (!ChackClip(name)) return;
  auto it = SingleMusic.find(name);
  // An entry whose source has gone is rebuilt like a new one; otherwise the object stays with its
  // name for the next play.
  if (it == SingleMusic.end() || !it->second.Source) {
    engine::AudioSourceComponent* source = SourceOf(Pool_Sound::GetResources(kSingle), kSingle);
    if (!source) return;
    source->SetClip(GetClip(name));
    source->SetLoop(false);
    source->SetVolume(SFXScale);
    it = SingleMusic.insert_or_assign(name, SingleMusicData{name, source, 0}).first;
  }
  SingleMusicData& single = it->second;
  // With `time` 0 and a 2 s clip, a call 1.5 s after the start is ignored, and one after the gate
  // has run down plays again.
  if (single.TimeValue != 0) return;
  // A `time` shorter than the clip can open the gate while it still sounds, so it is stopped
  // before the restart.
  single.Source->Stop();
  single.TimeValue = time != 0 ? time : static_cast<float>(single.Source->clipLength());
  single.Source->Play();
}

engine::AudioSourceComponent* AudioControl::ShowChangeSFX(const std::string& name) {
  auto it = ChangeMusic.find(name);
  if (it == ChangeMusic.end()) {
    engine::Log::Warning("没有此项变调音乐配置！！！！！");
    return nullptr;
  }
  ChangeMusicData& data = it->second;
  // A refused play returns before the step and reset timer are touched, so it neither climbs nor
  // prolongs the sequence.
  if (data.IntervalTimeValue != 0) return nullptr;
  data.IntervalTimeValue = data.IntervalTime;
  // This must read the timer before the next line renews it, or the pitch would never fall back
  // after a pause.
  if (data.TimeValue == 0) data.NumValue = 0;
  data.TimeValue = data.ResetTime;
  // For EatSound, plays 0.2 s apart have pitch 1.0, 1.1, 1.2; after a pause of more than 1 s the
  // next is 1.0 again.
  engine::AudioSourceComponent* source = ShowSFX(name, 0, 1 + data.OnceValue * static_cast<float>(data.NumValue), 1);
  data.NumValue += 1;
  // Keeps NumValue within 0 to AllNum - 1: with 5 steps of 0.02 the fifth play has pitch 1.08 and
  // the sixth 1.0.
  if (data.NumValue >= data.AllNum) data.NumValue = 0;
  return source;
}

void AudioControl::ShowLoopSFX(const std::string& name) {
  auto clip = GetClip(name);
  auto it = LoopMusic.find(name);
  if (it == LoopMusic.end() || !it->second.Source) {
    // A missing clip still takes its slot, silently: hiding it later works the same way.
    if (engine::AudioSourceComponent* source = SourceOf(Pool_Sound::GetResources(kLoop), kLoop)) {
      source->SetClip(clip);
      source->SetLoop(true);
      source->SetVolume(SFXScale);
      source->Play();
      // A new loop begins with a full share, so SetLoopSFXVolume has to be called after the loop
      // is started.
      LoopMusic.insert_or_assign(name, LoopMusicData{name, source, 1});
    }
  }
  engine::Log::Info("ShowLoop" + name);
}

void AudioControl::HideLoopSFX(const std::string& name) {
  if (auto it = LoopMusic.find(name); it != LoopMusic.end()) {
    // If the source is already gone there is nothing to give back, and only the entry is dropped.
    if (engine::AudioSourceComponent* source = it->second.Source.Get()) Pool_Sound::RemoveResources(&source->gameObject());
    LoopMusic.erase(it);
  }
  engine::Log::Info("HideLoop" + name);
}

void AudioControl::SetLoopSFXVolume(const std::string& name, float volume) {
  auto it = LoopMusic.find(name);
  // A share set for a loop that is not in the map is dropped, not remembered for a later start.
  if (it == LoopMusic.end()) return;
  it->second.VolumeValue = volume;
  if (it->second.Source) it->second.Source->SetVolume(PlayerSFXScale() * volume);
}

void AudioControl::HideAllLoopSFX() {
  // The names are copied first because HideLoopSFX erases from LoopMusic, which would invalidate
  // the iterator of a loop running over it.
  std::vector<std::string> names;
  for (const auto& [name, loop] : LoopMusic) names.push_back(name);
  for (const std::string& name : names) HideLoopSFX(name);
}

}  // namespace game
