#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/audio/AudioControl.h"
#include "game/level/pools/Pool_Sound.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/PlayerInfo.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

int CountContaining(const engine::LogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const engine::LogLine& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
  return n;
}

// Short stand-ins for the game's clips, so that every length is known (seconds).
const std::vector<std::pair<std::string, double>> kClips = {
    {"Bgm", 1.0},   {"拉霸转动时音效", 0.5}, {"bodyC1", 0.3},   {"bodyC2", 0.3},      {"no1", 0.4},
    {"sizzle", 0.8}, {"放屁关卡", 0.6},       {"EatSound", 0.2}, {"SadFrog", 0.2}, {"吐东西时升调", 0.2},
};

// The sound service as boot sets it up, over the game's sound pool and clips written for the
// test, without a sound card: sources are clocked by the frames. 100 frames per second.
class AudioControlTest : public testing_support::EngineFixture {
 protected:
  AudioControlTest() : EngineFixture(100, PANFLIP_CONTENT_DIR) {
    for (const auto& [name, seconds] : kClips)
      engine::audiotest::WriteSineWav(clips_.path() / "Music" / engine::audiotest::Utf8Path(name + ".wav"), seconds);
    engine::AudioService::SetDefaults(
        {.mode = engine::AudioMode::Null, .contentDir = clips_.path(), .clockOnly = true});
    RegisterAudioAndPoolComponents(engine_->registry());
    player_.InitDefault();
    DataContral::playerData = &player_;
    EXPECT_NE(engine_->resources().Instantiate("Pool/Pool_Sound"), nullptr);
    engine::GameObject* object = engine::GameObject::Create("AudioControl");
    auto* music = object->AddComponent<engine::AudioSourceComponent>();
    music->SetLoop(true);
    audio_ = object->AddComponent<AudioControl>();
    audio_->Preloading();
    audio_->Init();
  }
  ~AudioControlTest() override { engine::AudioService::SetDefaults({}); }

  void RunFor(double seconds) { Step(static_cast<int>(std::lround(seconds * 100))); }
  double ClipLength(const std::string& name) { return audio_->GetClip(name)->length(); }

  engine::audiotest::ScratchDir clips_;
  PlayerInfo player_;
  AudioControl* audio_ = nullptr;
};

TEST_F(AudioControlTest, AOneShotPlaysItsClipAndIsBackInThePoolATenthAfterTheEnd) {
  engine::AudioSourceComponent* sfx = audio_->ShowSFX("bodyC1", 0, 1.5f, 0.4f);
  ASSERT_NE(sfx, nullptr);
  engine::GameObject* object = &sfx->gameObject();
  EXPECT_TRUE(sfx->isPlaying());
  EXPECT_FLOAT_EQ(sfx->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(sfx->volume(), 0.4f);
  EXPECT_TRUE(Pool_Sound::pool->IsSpawned(object));

  const double length = ClipLength("bodyC1");
  ASSERT_GT(length, 0.05);
  RunFor(length + 0.07);
  EXPECT_FALSE(sfx->isPlaying());                   // the clip is over...
  EXPECT_TRUE(Pool_Sound::pool->IsSpawned(object));  // ...and its object waits out the tenth
  RunFor(0.05);
  EXPECT_FALSE(Pool_Sound::pool->IsSpawned(object));
  EXPECT_FALSE(object->activeSelf());

  // With a time, the object goes back after that time instead.
  engine::AudioSourceComponent* timed = audio_->ShowSFX("bodyC2", 0.3f);
  ASSERT_NE(timed, nullptr);
  RunFor(0.28);
  EXPECT_TRUE(Pool_Sound::pool->IsSpawned(&timed->gameObject()));
  RunFor(0.03);
  EXPECT_FALSE(Pool_Sound::pool->IsSpawned(&timed->gameObject()));
}

TEST_F(AudioControlTest, MissingClipsAndConfigurationsAreLoggedAndPlayNothing) {
  engine::LogCapture log;
  const int before = Pool_Sound::pool->SpawnedCount("SFX_Once");
  EXPECT_EQ(audio_->ShowSFX("没有的声音"), nullptr);
  EXPECT_EQ(log.Count("没有这个音乐！"), 1);
  EXPECT_EQ(audio_->ShowSFX("没有的声音"), nullptr);
  EXPECT_EQ(log.Count("没有这个音乐！"), 2);
  EXPECT_EQ(CountContaining(log, "audio: no clip"), 1);  // the file is looked for once
  EXPECT_EQ(Pool_Sound::pool->SpawnedCount("SFX_Once"), before);

  audio_->ShowSingleSFX("没有的声音");
  EXPECT_EQ(log.Count("没有这个音乐！"), 2);
  EXPECT_TRUE(audio_->SingleMusic.empty());

  EXPECT_EQ(audio_->ShowChangeSFX("bodyC1"), nullptr);
  EXPECT_EQ(log.Count("没有此项变调音乐配置！！！！！"), 1);

  // A loop of a missing clip takes its slot silently and is hidden like any other.
  audio_->ShowLoopSFX("没有的声音");
  ASSERT_EQ(audio_->LoopMusic.count("没有的声音"), 1u);
  EXPECT_FALSE(audio_->LoopMusic["没有的声音"].Source->isPlaying());
  audio_->HideLoopSFX("没有的声音");
  EXPECT_TRUE(audio_->LoopMusic.empty());
}

TEST_F(AudioControlTest, LoopsKeepOneObjectPerNameAndFollowTheEffectVolume) {
  engine::LogCapture log;
  audio_->ShowLoopSFX("sizzle");
  audio_->ShowLoopSFX("sizzle");
  EXPECT_EQ(log.Count("ShowLoopsizzle"), 2);
  EXPECT_EQ(Pool_Sound::pool->SpawnedCount("SFX_Loop"), 1);
  engine::AudioSourceComponent* sizzle = audio_->LoopMusic.at("sizzle").Source.Get();
  ASSERT_NE(sizzle, nullptr);
  EXPECT_TRUE(sizzle->isPlaying());
  EXPECT_TRUE(sizzle->loop());
  RunFor(ClipLength("sizzle") + 0.2);
  EXPECT_TRUE(sizzle->isPlaying());

  audio_->SetLoopSFXVolume("sizzle", 0.5f);
  EXPECT_FLOAT_EQ(sizzle->volume(), 0.5f);

  // The effect switch turned off mutes the loop at once, and one-shots started later.
  player_.SFXScale = 0;
  audio_->RefreshSFXScale();
  EXPECT_FLOAT_EQ(sizzle->volume(), 0.0f);
  EXPECT_FLOAT_EQ(audio_->ShowSFX("no1")->volume(), 0.0f);
  player_.SFXScale = 1;
  audio_->RefreshSFXScale();
  EXPECT_FLOAT_EQ(sizzle->volume(), 0.5f);  // its own share comes back with it

  audio_->ShowLoopSFX("放屁关卡");
  audio_->HideLoopSFX("sizzle");
  EXPECT_FALSE(sizzle->isPlaying());
  EXPECT_FALSE(Pool_Sound::pool->IsSpawned(&sizzle->gameObject()));
  audio_->HideLoopSFX("sizzle");  // not playing: only logged
  EXPECT_EQ(log.Count("HideLoopsizzle"), 2);
  audio_->HideAllLoopSFX();
  EXPECT_TRUE(audio_->LoopMusic.empty());
  EXPECT_EQ(Pool_Sound::pool->SpawnedCount("SFX_Loop"), 0);
}

TEST_F(AudioControlTest, TheMusicChannelFollowsTheMusicSetting) {
  engine::AudioSourceComponent* music = audio_->Music.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());  // Init started the background music
  EXPECT_EQ(music->clip()->name(), "Music/Bgm");
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);

  // The settings switch: MusicScale flips, then the music fades over one second.
  player_.MusicScale = 0;
  audio_->AdjustMusicVolume(player_.MusicScale, 1);
  RunFor(0.5);
  EXPECT_NEAR(music->volume(), 0.5f, 0.02f);
  player_.MusicScale = 1;
  audio_->AdjustMusicVolume(player_.MusicScale, 1);  // replaces the fade in progress
  RunFor(1.0);
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);

  player_.MusicScale = 0;
  audio_->RefreshMusicScale();
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  audio_->StopMusic();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->clip(), nullptr);
}

TEST_F(AudioControlTest, ASingleInstanceSoundIsNotRestartedWhileItsGateIsClosed) {
  audio_->ShowSingleSFX("no1", 0.5f);
  ASSERT_EQ(audio_->SingleMusic.count("no1"), 1u);
  engine::AudioSourceComponent* single = audio_->SingleMusic["no1"].Source.Get();
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(single->isPlaying());
  RunFor(0.2);
  const double played = single->time();
  EXPECT_GT(played, 0.15);
  audio_->ShowSingleSFX("no1", 0.5f);  // ignored: no restart
  EXPECT_GE(single->time(), played);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(audio_->SingleMusic["no1"].TimeValue, 0.0f);
  audio_->ShowSingleSFX("no1", 0.5f);  // the gate is open: from the beginning
  EXPECT_TRUE(single->isPlaying());
  EXPECT_LT(single->time(), 0.01);
  EXPECT_EQ(Pool_Sound::pool->SpawnedCount("SFX_Single"), 1);

  // Without a time the gate lasts as long as the clip.
  RunFor(0.5);
  audio_->ShowSingleSFX("no1");
  EXPECT_FLOAT_EQ(audio_->SingleMusic["no1"].TimeValue, static_cast<float>(ClipLength("no1")));

  // The effect volume reaches single sounds too.
  player_.SFXScale = 0;
  audio_->RefreshSFXScale();
  EXPECT_FLOAT_EQ(single->volume(), 0.0f);
}

// One pitch-climbing configuration driven by a rhythm of calls: `calls` calls `spacing`
// seconds apart; `pitches` is what each call plays (0: held back by the interval gate).
struct ClimbCase {
  const char* name;
  double spacing;
  std::vector<float> pitches;

  friend void PrintTo(const ClimbCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<float> Pitches(std::initializer_list<float> accepted, bool everySecond) {
  std::vector<float> out;
  for (float p : accepted) {
    out.push_back(p);
    if (everySecond) out.push_back(0);
  }
  return out;
}

class PitchClimbing : public AudioControlTest, public testing::WithParamInterface<ClimbCase> {};

TEST_P(PitchClimbing, PitchStepsUpWithQuickRepeatsAndWraps) {
  const ClimbCase& c = GetParam();
  for (size_t i = 0; i < c.pitches.size(); ++i) {
    engine::AudioSourceComponent* sfx = audio_->ShowChangeSFX(c.name);
    if (c.pitches[i] == 0) {
      EXPECT_EQ(sfx, nullptr) << c.name << " call " << i;
    } else {
      ASSERT_NE(sfx, nullptr) << c.name << " call " << i;
      EXPECT_NEAR(sfx->pitch(), c.pitches[i], 1e-4) << c.name << " call " << i;
    }
    RunFor(c.spacing);
  }
  // A pause longer than the reset time starts again from the base pitch.
  RunFor(1.2);
  engine::AudioSourceComponent* after = audio_->ShowChangeSFX(c.name);
  ASSERT_NE(after, nullptr);
  EXPECT_FLOAT_EQ(after->pitch(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, PitchClimbing,
    testing::Values(
        // 0.05 s apart: only every second call passes the 0.1 s interval; ten steps of 0.1.
        ClimbCase{"EatSound", 0.05,
                  Pitches({1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 1.0f, 1.1f}, true)},
        // 0.9 s apart: still under the reset time, so the climb goes on; five steps of 0.02.
        ClimbCase{"SadFrog", 0.9, Pitches({1.0f, 1.02f, 1.04f, 1.06f, 1.08f, 1.0f}, false)},
        // No interval: calls in the same frame all play; fifteen steps of 0.1.
        ClimbCase{"吐东西时升调", 0.0,
                  Pitches({1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.1f, 2.2f, 2.3f,
                           2.4f, 1.0f},
                          false)}),
    [](const testing::TestParamInfo<ClimbCase>& info) { return std::to_string(info.index); });

TEST_F(AudioControlTest, LosingFocusHoldsTheSoundUntilTheGameComesBack) {
  audio_->ShowLoopSFX("sizzle");
  engine::AudioSourceComponent* sizzle = audio_->LoopMusic.at("sizzle").Source.Get();
  RunFor(0.1);
  engine_->NotifyFocus(false);
  const double held = sizzle->time();
  RunFor(0.3);
  EXPECT_DOUBLE_EQ(sizzle->time(), held);
  engine_->NotifyFocus(true);
  RunFor(0.1);
  EXPECT_GT(sizzle->time(), held);
}

// Every clip the game asks the sound service for is in the built content under that name.
TEST(AudioContent, EveryClipTheGamePlaysIsInTheContent) {
  std::vector<std::string> names = {"no1", "sizzle", "放屁关卡", "一堆钱币时", "结束先相机", "烟花特效播", "许多弹窗",
                                    "拉霸转动时音效", "拉霸宝箱选项出现1", "拉霸宝箱选项出现2", "Bgm", "EatSound",
                                    "SadFrog", "吐东西时升调"};
  for (int i = 1; i <= 6; ++i) names.push_back("bodyC" + std::to_string(i));
  for (int i = 1; i <= 7; ++i) names.push_back("按钮点击" + std::to_string(i));
  engine::Resources content(PANFLIP_CONTENT_DIR);
  for (const std::string& name : names)
    EXPECT_TRUE(content.Exists("Music/" + name, engine::ResourceKind::Clip)) << name;
}

}  // namespace
}  // namespace game
