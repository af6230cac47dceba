/*
 * Writes small sound files into a scratch directory and loads them by name, without extension,
 * through an AudioSystem in Null mode. The tests follow a clip from file to cache to source: which
 * file is picked, what a repeated load returns, how failed loads are remembered and logged, and
 * what still works once the cache or the system is gone. ClearClipCache is the step that makes a
 * remembered failure load again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sndfile/SoundFile.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using namespace audiotest;

// Null mode needs no sound device, so these tests run on a machine without one.
AudioDef NullIn(const ScratchDir& dir) { return AudioDef{.mode = AudioMode::Null, .contentDir = dir.path()}; }

TEST(AudioClipCache, LoadsByNameFromWavOrOgg) {
  ScratchDir dir;
  WriteSineWav(dir.path() / "Music/bodyC1.wav", 0.2, 22050, 1);
  // The samples of both channels are interleaved, so 44100 values make 22050 frames, which last
  // 0.5 s at 44100 Hz.
  PcmData stereo{44100, 2, std::vector<int16_t>(44100, 1000)};  // 0.5 s
  ASSERT_TRUE(SoundFile::Write(dir.path() / "Music/Bgm.ogg", stereo));
  // Both present: the WAV wins.
  WriteSineWav(dir.path() / "Music/both.wav", 0.1, 8000, 1);
  ASSERT_TRUE(SoundFile::Write(dir.path() / "Music/both.ogg", stereo));

  AudioSystem audio(NullIn(dir));
  const auto wav = audio.LoadClip("Music/bodyC1");
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->name(), "Music/bodyC1");
  EXPECT_EQ(wav->sampleRate(), 22050);
  EXPECT_EQ(wav->channels(), 1);
  EXPECT_DOUBLE_EQ(wav->length(), 0.2);

  const auto ogg = audio.LoadClip("Music/Bgm");
  ASSERT_TRUE(ogg);
  EXPECT_EQ(ogg->channels(), 2);
  // The Ogg length is allowed to be 10 ms off, while the WAV length above must match as a double.
  EXPECT_NEAR(ogg->length(), 0.5, 0.01);

  ASSERT_TRUE(audio.LoadClip("Music/both"));
  // The sample rate tells which file was read: 8000 was written to the WAV and 44100 to the Ogg.
  EXPECT_EQ(audio.LoadClip("Music/both")->sampleRate(), 8000);

  // Hits are cached: the same clip comes back without touching the disk again.
  std::filesystem::remove(dir.path() / "Music/bodyC1.wav");
  // This compares pointers, so a reloaded copy with equal contents would not pass.
  EXPECT_EQ(audio.LoadClip("Music/bodyC1"), wav);
}

TEST(AudioClipCache, ChineseNamesLoad) {
  ScratchDir dir;
  for (const char* name : {"Music/按钮点击1", "Music/拉霸宝箱选项出现2", "音效/吐东西时升调"})
    WriteSineWav(dir.path() / Utf8Path(std::string(name) + ".wav"), 0.1);
  AudioSystem audio(NullIn(dir));
  for (const char* name : {"Music/按钮点击1", "Music/拉霸宝箱选项出现2", "音效/吐东西时升调"}) {
    const auto clip = audio.LoadClip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
  }
}

TEST(AudioClipCache, MissingAndBrokenClipsAreNullAndLoggedOnce) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "Music");
  std::ofstream(dir.path() / "Music/broken.wav", std::ios::binary) << "RIFF but not really";
  AudioSystem audio(NullIn(dir));
  LogCapture log;

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio.LoadClip("Music/nothing"), nullptr);
    EXPECT_EQ(audio.LoadClip("Music/broken"), nullptr);
  }
  // A failed load counts as cached: the null result is stored under the name.
  EXPECT_TRUE(audio.IsCached("Music/nothing"));
  // Six failing loads leave two lines, one per name, in the order of the first attempts. The
  // ASSERT guards the indexing below.
  ASSERT_EQ(log.Lines().size(), 2u);
  const LogLine missing = log.Lines()[0];
  EXPECT_EQ(missing.level, LogLevel::Warning);
  EXPECT_NE(missing.text.find("Music/nothing"), std::string::npos) << missing.text;
  const LogLine broken = log.Lines()[1];
  EXPECT_EQ(broken.level, LogLevel::Error);
  EXPECT_NE(broken.text.find("broken.wav"), std::string::npos) << broken.text;

  // A miss stays a miss until the cache is cleared, even if the file appears.
  WriteSineWav(dir.path() / "Music/nothing.wav", 0.1);
  EXPECT_EQ(audio.LoadClip("Music/nothing"), nullptr);
  audio.ClearClipCache();
  EXPECT_NE(audio.LoadClip("Music/nothing"), nullptr);
}

TEST(AudioClipCache, ClipsOutliveTheCacheAndTheSystem) {
  ScratchDir dir;
  WriteSineWav(dir.path() / "a.wav", 0.2);
  std::shared_ptr<const AudioClip> kept;
  // Both are declared outside the block so that they are still alive after the AudioSystem is
  // destroyed.
  AudioSource orphan;
  {
    AudioSystem audio(NullIn(dir));
    kept = audio.LoadClip("a");
    audio.ClearClipCache();
    // Still playable after the cache let go of it.
    AudioSource source = audio.CreateSource({.clip = kept});
    source.Play();
    // Plays half of the 0.2 s clip, so the source is still busy when it is moved out.
    audio.Update(0.1);
    EXPECT_TRUE(source.IsPlaying());
    orphan = std::move(source);
  }
  // The system has closed: the clip keeps its description, the source does nothing.
  EXPECT_DOUBLE_EQ(kept->length(), 0.2);
  EXPECT_FALSE(orphan.IsValid());
  EXPECT_FALSE(orphan.IsPlaying());
  // Calls on a source whose system is gone must do nothing and must not crash, so reaching the end
  // of the test is the check.
  orphan.Play();
  orphan.SetVolume(0.5f);
}

}  // namespace
}  // namespace engine
