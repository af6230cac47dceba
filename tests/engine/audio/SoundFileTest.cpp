/*
 * SoundFile is checked from both sides: its reader against bytes produced by WriteWav, then its
 * writer and reader against each other. The tests go from decoding and refusal to whole-clip round
 * trips and finally to a recording written in pieces while it is being read. Each test keeps its
 * files in its own ScratchDir.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/sndfile/SoundFile.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using namespace audiotest;

TEST(SoundFile, DecodesWavVariantsToPcm16) {
  ScratchDir dir;
  struct Case {
    const char* label;
    WavFormat format;
    int rate, channels;
    std::vector<float> samples;
    std::vector<int16_t> expected;
  };
  // With full scale at 32767, -0.25 gives -8191.75 and so -8192. In the 16-bit rows -1 ends at
  // -32767, because WriteWav scales it that way; the float row expects -3.0 to reach the true
  // minimum, -32768.
  const Case cases[] = {
      {"mono 16-bit", WavFormat::Pcm16, 22050, 1, {0.0f, 0.5f, -0.5f, 1.0f}, {0, 16384, -16384, 32767}},
      {"stereo 16-bit keeps channel order", WavFormat::Pcm16, 48000, 2, {0.25f, -0.25f, 1.0f, -1.0f},
       {8192, -8192, 32767, -32767}},
      // Float files beyond ±1 clip instead of wrapping round.
      {"float clips", WavFormat::Float32, 44100, 1, {0.5f, 1.7f, -3.0f}, {16384, 32767, -32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one file name; each write truncates the previous file.
    const auto path = dir.path() / "clip.wav";
    WriteWav(path, c.samples, c.rate, c.channels, c.format);
    std::string error;
    const auto pcm = SoundFile::Read(path, &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->sampleRate, c.rate);
    EXPECT_EQ(pcm->channels, c.channels);
    EXPECT_EQ(pcm->frames(), static_cast<int64_t>(c.samples.size()) / c.channels);
    // Fatal on purpose: the loop below indexes the decoded samples by the expected count.
    ASSERT_EQ(pcm->samples.size(), c.expected.size());
    // One step of slack lets the decoder scale by 32767 or 32768 and round its own way.
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(pcm->samples[i], c.expected[i], 1) << i;
  }
}

TEST(SoundFile, RejectsWhatCannotBeAClip) {
  ScratchDir dir;
  std::string error;

  const auto garbage = dir.path() / "garbage.wav";
  std::ofstream(garbage, std::ios::binary) << "this is not a sound file at all";
  EXPECT_FALSE(SoundFile::Read(garbage, &error));
  EXPECT_FALSE(error.empty());

  const auto surround = dir.path() / "surround.wav";
  // A well-formed file of 80 frames, so the refusal comes from the channel count and not from
  // damaged data.
  WriteWav(surround, Sine(0.01, 8000, 3), 8000, 3);
  EXPECT_FALSE(SoundFile::Read(surround, &error));
  EXPECT_EQ(error, "3 channels; mono or stereo expected");

  EXPECT_FALSE(SoundFile::Read(dir.path() / "absent.wav", &error));
  EXPECT_EQ(error, "cannot open the file");

  PcmData pcm{8000, 1, {0, 1, 2}};
  EXPECT_FALSE(SoundFile::Write(dir.path() / "clip.mp3", pcm, &error));
  // The message left by the failed open has no ".mp3" in it, so a match shows that Write set a new
  // one.
  EXPECT_NE(error.find(".mp3"), std::string::npos) << error;
}

TEST(SoundFile, WrittenClipsReadBack) {
  ScratchDir dir;
  PcmData pcm{22050, 2, {}};
  // Sine returns 11025 frames as 22050 interleaved floats, which is already the sample order
  // PcmData holds here.
  for (float s : Sine(0.5, 22050, 2)) pcm.samples.push_back(static_cast<int16_t>(std::lround(s * 32767)));

  std::string error;
  ASSERT_TRUE(SoundFile::Write(dir.path() / "exact.wav", pcm, &error)) << error;
  const auto wav = SoundFile::Read(dir.path() / "exact.wav", &error);
  ASSERT_TRUE(wav) << error;
  // Exact equality is fair because 16-bit WAV stores the samples without loss.
  EXPECT_EQ(wav->samples, pcm.samples);

  // Vorbis is lossy: the length and the loudness survive, the exact samples do not.
  ASSERT_TRUE(SoundFile::Write(dir.path() / "lossy.ogg", pcm, &error)) << error;
  const auto ogg = SoundFile::Read(dir.path() / "lossy.ogg", &error);
  ASSERT_TRUE(ogg) << error;
  EXPECT_EQ(ogg->channels, 2);
  EXPECT_EQ(ogg->sampleRate, 22050);
  EXPECT_NEAR(ogg->seconds(), 0.5, 0.01);
  // Summed in double: squares near 268 million over some 22000 samples would overflow a 32-bit
  // integer.
  double energy = 0;
  for (int16_t s : ogg->samples) energy += static_cast<double>(s) * s;
  // A sine's RMS is its peak over the square root of 2, here about 0.354. Both channels carry the
  // same signal, so pooling them does not change the figure.
  EXPECT_NEAR(std::sqrt(energy / static_cast<double>(ogg->samples.size())) / 32767.0, 0.5 / std::sqrt(2.0), 0.02);
}

TEST(SoundFile, StreamedRecordingIsReadableBeforeClose) {
  ScratchDir dir;
  const auto path = dir.path() / "mix.wav";
  auto file = SoundFile::Create(path, 8000, 2);
  ASSERT_TRUE(file);
  // 0.25 s at 8000 Hz is 2000 frames, or 4000 floats, written in two halves.
  const std::vector<float> frames = Sine(0.25, 8000, 2);
  ASSERT_TRUE(file->WriteFrames(frames.data(), 1000));
  // The header is rewritten with every write, so a crash mid-recording still leaves a file.
  const auto partial = SoundFile::Read(path);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->frames(), 1000);
  // The pointer moves in floats but the count is in frames: 1000 stereo frames take up 2000
  // floats.
  ASSERT_TRUE(file->WriteFrames(frames.data() + 2000, 1000));
  file->Close();
  EXPECT_EQ(SoundFile::Read(path)->frames(), 2000);
}

}  // namespace
}  // namespace engine
