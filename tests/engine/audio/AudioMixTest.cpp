#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sndfile/SoundFile.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using namespace audiotest;

constexpr int kMixRate = 44100;

// Plays a looping 0.5-amplitude sine for 0.3 s and returns the left channel's RMS over its steady
// middle (gain changes are ramped in over the first few milliseconds).
double RecordedRms(const ScratchDir& dir, float volume, float master, int channels = 1) {
  WriteSineWav(dir.path() / "tone.wav", 0.1, 22050, channels);
  AudioSystem audio({.mode = AudioMode::Recording, .contentDir = dir.path(), .mixRate = kMixRate});
  // Makes sure the system really records and has not ended up in another mode, since the samples
  // are read below.
  EXPECT_EQ(audio.mode(), AudioMode::Recording);
  audio.SetMasterVolume(master);
  AudioSource source = audio.CreateSource({.clip = audio.LoadClip("tone"), .volume = volume, .loop = true});
  source.Play();
  for (int i = 0; i < 30; ++i) audio.Update(0.01);
  EXPECT_NEAR(audio.recordedSeconds(), 0.3, 1e-6);
  // The window runs from frame 44100 / 20 = 2205 to frame 13230, which is 0.05 s to 0.3 s.
  // Starting later than zero keeps the opening ramp out of the average.
  return Rms(audio.recording(), 2, 0, kMixRate / 20, kMixRate * 3 / 10);
}

TEST(AudioMix, VolumeAndMasterScaleTheRecordedMix) {
  ScratchDir dir;
  const double full = RecordedRms(dir, 1.0f, 1.0f);
  // The cases below divide by this level, so a silent recording has to stop the test here.
  ASSERT_GT(full, 0.1);
  struct Case {
    float volume, master;
  };
  for (const Case& c : {Case{0.5f, 1.0f}, Case{0.25f, 1.0f}, Case{1.0f, 0.5f}, Case{0.5f, 0.5f}, Case{0.0f, 1.0f},
                        Case{1.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " master " << c.master);
    // Dividing by the full-volume level leaves the gain alone. The two volumes multiply: 0.5 and
    // 0.5 must give a quarter of the full level.
    EXPECT_NEAR(RecordedRms(dir, c.volume, c.master) / full, c.volume * c.master, 0.01);
  }
}

TEST(AudioMix, StereoClipsReachTheOutputUnchanged) {
  ScratchDir dir;
  // A stereo clip is not panned or spread: each channel comes out at the level it was written.
  const double rms = RecordedRms(dir, 1.0f, 1.0f, 2);
  // The RMS of a sine is its amplitude over the square root of two, so 0.5 gives about 0.354.
  EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.01);
}

TEST(AudioMix, ChangingVolumeWhilePlayingTakesEffect) {
  ScratchDir dir;
  WriteSineWav(dir.path() / "tone.wav", 0.1);
  AudioSystem audio({.mode = AudioMode::Recording, .contentDir = dir.path(), .mixRate = kMixRate});
  AudioSource source = audio.CreateSource({.clip = audio.LoadClip("tone"), .loop = true});
  source.Play();
  audio.Update(0.2);
  source.SetVolume(0.5f);
  audio.Update(0.2);
  source.Stop();
  audio.Update(0.1);
  const auto mix = audio.recording();
  const double before = Rms(mix, 2, 0, kMixRate / 20, kMixRate / 5);
  // The volume changes at 0.2 s, but the second window starts at 0.25 s and ends at 0.4 s, where
  // Stop is called. The gap leaves room for the gain ramp.
  const double after = Rms(mix, 2, 0, kMixRate / 4, kMixRate * 2 / 5);
  EXPECT_NEAR(after / before, 0.5, 0.01);
  // Skips 500 frames, about 11 ms, after Stop so that a short fade-out is not taken for sound.
  EXPECT_LT(Rms(mix, 2, 0, kMixRate * 2 / 5 + 500, kMixRate / 2), 1e-4);  // silence after Stop
}

TEST(AudioMix, RecordingToAFileAndSavingFromMemory) {
  ScratchDir dir;
  WriteSineWav(dir.path() / "tone.wav", 0.25);
  const auto streamed = dir.path() / "录音/streamed.wav";
  std::filesystem::create_directories(streamed.parent_path());
  {
    AudioSystem audio({.mode = AudioMode::Recording, .contentDir = dir.path(), .recordPath = streamed});
    AudioSource source = audio.CreateSource({.clip = audio.LoadClip("tone")});
    source.Play();
    for (int i = 0; i < 50; ++i) audio.Update(0.01);
    EXPECT_TRUE(audio.recording().empty());  // goes to the file, not to memory
    EXPECT_NEAR(audio.recordedSeconds(), 0.5, 1e-6);
  }
  const auto file = SoundFile::Read(streamed);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->channels, 2);
  EXPECT_EQ(file->sampleRate, 44100);
  // Fifty steps of 0.01 s make 0.5 s, or 22050 frames. The clip lasts just 0.25 s, so the length
  // of the recording follows the clock and not the sound.
  EXPECT_EQ(file->frames(), 22050);

  AudioSystem audio({.mode = AudioMode::Recording, .contentDir = dir.path(), .mixRate = 8000});
  audio.Update(0.25);
  ASSERT_TRUE(audio.SaveRecording(dir.path() / "saved.wav"));
  // With no source at all the clock still records silence: 0.25 s at 8000 Hz is 2000 frames.
  EXPECT_EQ(SoundFile::Read(dir.path() / "saved.wav")->frames(), 2000);
  audio.ClearRecording();
  EXPECT_TRUE(audio.recording().empty());

  LogCapture log;
  EXPECT_FALSE(audio.SaveRecording(dir.path() / "no/such/folder/x.wav"));
  // A failed save returns false and logs a single line.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioMix, MissingDeviceFallsBackToSilentPlay) {
  ScratchDir dir;
  WriteSineWav(dir.path() / "tone.wav", 0.2);
  // The capture comes before the system because the warning is expected while the system is being
  // constructed.
  LogCapture log;
  AudioSystem audio({.mode = AudioMode::Default, .contentDir = dir.path(), .deviceName = "no such device"});
  EXPECT_EQ(audio.mode(), AudioMode::Null);
  EXPECT_FALSE(audio.hasOutput());
  bool warned = false;
  // Searches all the lines rather than expecting one at a fixed index, so other messages may be
  // logged as well.
  for (const LogLine& line : log.Lines())
    warned |= line.level == LogLevel::Warning && line.text.find("no such device") != std::string::npos;
  EXPECT_TRUE(warned);
  // The game goes on: sounds still play and end on the game's clock.
  AudioSource source = audio.CreateSource({.clip = audio.LoadClip("tone")});
  source.Play();
  // The clip lasts 0.2 s: it is still playing at 0.15 s and over at 0.25 s.
  audio.Update(0.15);
  EXPECT_TRUE(source.IsPlaying());
  audio.Update(0.1);
  EXPECT_TRUE(source.Finished());
}

TEST(AudioMix, DefaultModeOpensTheSystemOutputOrCarriesOnWithout) {
  // Under the test environment this is OpenAL's null driver; on a desk, the real output (the
  // sound is muted so nobody hears the test).
  ScratchDir dir;
  WriteSineWav(dir.path() / "tone.wav", 0.5);
  AudioSystem audio({.contentDir = dir.path()});
  // Either outcome passes, but the two must agree: the mode stays Default exactly when an output
  // was opened.
  EXPECT_EQ(audio.mode() == AudioMode::Default, audio.hasOutput()) << audio.backendName();
  AudioSource source = audio.CreateSource({.clip = audio.LoadClip("tone"), .volume = 0.0f});
  source.Play();
  // A step of zero seconds moves no game time, so the sound cannot have ended.
  audio.Update(0.0);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_TRUE(source.Finished());
  EXPECT_EQ(audio.activeVoices(), 0);
}

// Long Ogg music is decoded as it plays: the mix carries it on past the pieces decoded ahead,
// through its loop and after a seek; a second source taking the stream stops the first.
TEST(AudioMix, LongOggMusicStreamsThroughItsLoopAndASeek) {
  ScratchDir dir;
  constexpr int kRate = 22050;
  PcmData music{kRate, 2, {}};
  const std::vector<float> tone = Sine(12.0, kRate, 2);  // 12 s: long enough to be streamed
  for (float x : tone) music.samples.push_back(static_cast<int16_t>(x * 32767.0f));
  std::filesystem::create_directories(dir.path() / "Music");
  ASSERT_TRUE(SoundFile::Write(dir.path() / "Music/Bgm.ogg", music));

  AudioSystem audio({.mode = AudioMode::Recording, .contentDir = dir.path(), .mixRate = kMixRate});
  const auto clip = audio.LoadClip("Music/Bgm");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->streamed());
  EXPECT_NEAR(clip->length(), 12.0, 0.01);

  AudioSource source = audio.CreateSource({.clip = clip, .loop = true});
  source.Play();
  for (int i = 0; i < 130; ++i) audio.Update(0.1);  // 13 s: through the loop
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.time(), 1.0, 0.05) << "one second into the second time round";
  const auto mix = audio.recording();
  for (double at : {0.5, 2.0, 6.0, 11.5, 12.5}) {
    const auto from = static_cast<size_t>(at * kMixRate);
    EXPECT_NEAR(Rms(mix, 2, 0, from, from + kMixRate / 10), 0.5 / std::sqrt(2.0), 0.03) << "at " << at << " s";
  }

  source.Seek(11.0);
  audio.Update(0.5);
  EXPECT_NEAR(source.time(), 11.5, 0.05);

  AudioSource other = audio.CreateSource({.clip = clip});
  other.Play();
  audio.Update(0.1);
  EXPECT_FALSE(source.IsPlaying()) << "one source at a time plays a stream";
  EXPECT_TRUE(other.IsPlaying());
  other.Stop();
  const size_t stopped = audio.recording().size() / 2;
  audio.Update(0.3);
  EXPECT_LT(Rms(audio.recording(), 2, 0, stopped + 500, audio.recording().size() / 2), 1e-4);
}

}  // namespace
}  // namespace engine
