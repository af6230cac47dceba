#pragma once
// The game's sound service: one music channel and four kinds of sound effect on pooled sound
// objects (Pool_Sound):
//   one-shot         ShowSFX: its own "SFX_Once" object, back in the pool when the clip is over;
//   single-instance  ShowSingleSFX: one "SFX_Single" object per name, not restarted while its
//                    gate is closed;
//   looping          ShowLoopSFX / HideLoopSFX: one "SFX_Loop" object per name, with its own
//                    share of the effect volume;
//   pitch-climbing   ShowChangeSFX: a one-shot whose pitch steps up with every quick repeat.
// Clips are the content's "Music/<name>", looked up once and cached (misses too). Volumes
// follow the player's MusicScale and SFXScale (0 or 1). Gates and pitch steps count game time.
//
// Lives on a persistent object of the boot scene beside the AudioSource that is the music
// channel; `inst` is null outside a run that booted it.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class AudioClip;
class AudioSourceComponent;
}  // namespace engine

namespace game {

struct LoopMusicData {
  std::string Key;
  engine::Ref<engine::AudioSourceComponent> Source;
  float VolumeValue = 1;  // this loop's share of the effect volume, 0..1
};

struct SingleMusicData {
  std::string Key;
  engine::Ref<engine::AudioSourceComponent> Source;
  float TimeValue = 0;  // seconds left in the gate; 0 = may play
};

struct ChangeMusicData {
  std::string Key;
  float ResetTime = 1;     // a pause longer than this (seconds) returns to the base pitch
  int AllNum = 1;          // pitch steps before wrapping to the base pitch, >= 1
  float OnceValue = 0;     // pitch added per step
  float IntervalTime = 0;  // seconds that must pass between two accepted plays
  int NumValue = 0;        // the step of the next play
  float TimeValue = 0;     // seconds before the step resets
  float IntervalTimeValue = 0;  // seconds left in the interval gate
};

class AudioControl : public engine::Component {
 public:
  static inline AudioControl* inst = nullptr;
  static AudioControl* Inst() { return inst; }

  // The music channel: the audio source on this object.
  engine::Ref<engine::AudioSourceComponent> Music;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> AudioClips;
  std::map<std::string, LoopMusicData, std::less<>> LoopMusic;
  std::map<std::string, SingleMusicData, std::less<>> SingleMusic;
  std::map<std::string, ChangeMusicData, std::less<>> ChangeMusic;
  float SFXScale = 1;
  engine::TweenHandle ChangeVolume;

  // Boot, before the records load: caches the music and the slot-machine spin, and sets up
  // the pitch-climbing sounds.
  void Preloading();
  void PreloadChangeMusic();
  // Boot, once the records are loaded: applies both volumes and starts the background music.
  void Init();

  // Music volume = the player's MusicScale.
  void RefreshMusicScale();
  // Effect volume from the player's SFXScale, applied to the playing loops and single sounds.
  void RefreshSFXScale();

  // Loads "Music/<name>" once; whether that clip exists.
  bool ChackClip(const std::string& name);
  // The cached clip (looked up first if needed); null when there is none.
  std::shared_ptr<const engine::AudioClip> GetClip(const std::string& name);
  // Looks up every clip of `names` now, so that playing one later costs no decoding (a level's
  // objects preload what they can play when they are made, not on the first toss).
  void Preload(std::initializer_list<std::string_view> names);

  void ShowMusic(const std::string& name);
  void StopMusic();
  // Fades the music to MusicScale × `volume` over `time` seconds, linearly, replacing a fade in
  // progress.
  void AdjustMusicVolume(float volume, float time);

  // One-shot at SFXScale × `volume` and `pitch`; back in the pool after `time` seconds, or
  // 0.1 s after the clip's end when `time` is 0. The source that plays, or null when nothing
  // does ("没有这个音乐！" for a missing clip).
  engine::AudioSourceComponent* ShowSFX(const std::string& name, float time = 0, float pitch = 1, float volume = 1);
  // Plays `name` unless its gate is closed; the gate stays closed `time` seconds (the clip's
  // length when 0). Silent for a missing clip.
  void ShowSingleSFX(const std::string& name, float time = 0);
  // A one-shot whose pitch climbs by the configuration of `name`; the source that plays, or null
  // when the interval gate holds it back ("没有此项变调音乐配置！！！！！" without a configuration).
  engine::AudioSourceComponent* ShowChangeSFX(const std::string& name);
  // Starts the loop `name` unless it is playing already.
  void ShowLoopSFX(const std::string& name);
  void HideLoopSFX(const std::string& name);
  // This loop's share of the effect volume.
  void SetLoopSFXVolume(const std::string& name, float volume);
  void HideAllLoopSFX();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  float PlayerMusicScale() const;
  float PlayerSFXScale() const;
  void AddChangeMusic(const std::string& name, float resetTime, int allNum, float onceValue, float intervalTime);
};

}  // namespace game
