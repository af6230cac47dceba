#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/synth/Catalogue.h"
#include "tools/synth/ClipStats.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Signal.h"
#include "tools/synth/WavFile.h"

namespace synth {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::filesystem::path kMusicDir = std::filesystem::path(PANFLIP_CONTENT_DIR) / "Music";

// Every clip the game plays or preloads, as it names them under "Music/".
const std::vector<std::string> kGameClips = {
    "bodyC1", "bodyC2", "bodyC3", "bodyC4", "bodyC5", "bodyC6", "no1", "sizzle", "放屁关卡", "松手", "翻锅",
    "按钮点击1", "按钮点击2", "按钮点击3", "按钮点击4", "按钮点击5", "按钮点击6", "按钮点击7",
    "一堆钱币时", "结束先相机", "烟花特效播", "许多弹窗", "拉霸转动时音效", "拉霸宝箱选项出现1",
    "拉霸宝箱选项出现2", "EatSound", "SadFrog", "吐东西时升调", "Bgm"};
const std::set<std::string> kLoops = {"sizzle", "拉霸转动时音效", "Bgm"};

WavData LoadBuilt(const std::string& name) {
  WavData wav;
  std::string error;
  const ClipRecipe* recipe = FindClip(name);
  EXPECT_NE(recipe, nullptr) << name;
  EXPECT_TRUE(recipe && ReadWav(kMusicDir / recipe->fileName(), wav, error)) << error;
  return wav;
}

TEST(SynthCatalogue, MakesExactlyTheClipsTheGamePlays) {
  std::set<std::string> made;
  for (const ClipRecipe& c : Catalogue()) {
    EXPECT_TRUE(made.insert(c.name).second) << "duplicate " << c.name;
    EXPECT_EQ(c.loop, kLoops.contains(c.name)) << c.name;
  }
  EXPECT_EQ(made, std::set<std::string>(kGameClips.begin(), kGameClips.end()));
  EXPECT_EQ(FindClip("Bgm")->fileName(), "Bgm.ogg") << "the music ships compressed";
  EXPECT_EQ(FindClip("sizzle")->fileName(), "sizzle.wav");
  EXPECT_EQ(FindClip("no-such-clip"), nullptr);
}

// The files the build wrote: format, levels, clicks and seams.
TEST(SynthClips, BuiltFilesAreCleanAudibleAndSeamless) {
  for (const std::string& name : kGameClips) {
    SCOPED_TRACE(name);
    const WavData wav = LoadBuilt(name);
    ASSERT_GT(wav.Frames(), 0u);
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels, name == "Bgm" ? 2 : 1);
    const ClipStats s = Measure(wav);
    EXPECT_LT(s.peak, 0.95);       // headroom: nothing near full scale
    EXPECT_GT(s.peak, 0.3);        // and nothing buried
    EXPECT_GT(s.rms, 0.005);       // not silent (above −46 dBFS)
    EXPECT_LT(s.dc, 1e-3);
    if (kLoops.contains(name)) {
      // The join is no bigger a step than the sound makes anywhere else.
      EXPECT_LT(s.seamStep, 3.0 * s.typicalStep) << "seam " << s.seamStep << " typical " << s.typicalStep;
    } else {
      EXPECT_EQ(s.edge, 0.0);      // starts and ends on silence: no click
      EXPECT_LT(s.seconds, 4.0);
    }
  }
  EXPECT_GE(Measure(LoadBuilt("Bgm")).seconds, 30.0);
}

TEST(SynthClips, ImpactsRiseInIntensity) {
  double previous = 0.0;
  for (int v = 1; v <= 6; ++v) {
    const double peak = Measure(LoadBuilt("bodyC" + std::to_string(v))).peak;
    EXPECT_GT(peak, previous) << "bodyC" << v;
    previous = peak;
  }
}

// Noise-driven clips, a loop among them: rendering twice gives the same samples, and the same
// as the files the build wrote.
TEST(SynthClips, RenderingIsDeterministicAndMatchesTheBuiltFiles) {
  for (const char* name : {"bodyC3", "sizzle", "放屁关卡", "一堆钱币时", "拉霸转动时音效"}) {
    SCOPED_TRACE(name);
    const ClipRecipe* recipe = FindClip(name);
    ASSERT_NE(recipe, nullptr);
    const std::vector<int16_t> first = ToPcm16(recipe->render());
    EXPECT_EQ(first, ToPcm16(recipe->render()));
    EXPECT_EQ(first, LoadBuilt(name).samples);
  }
}

TEST(SynthSignal, OneShotFinishingRemovesOffsetTrimsAndFades) {
  // A tone riding on a DC offset, then a long stretch of near-silence.
  Mono raw(FramesFor(0.5), 0.0f);
  for (size_t i = 0; i < FramesFor(0.1); ++i) raw[i] = 0.4f + 0.5f * static_cast<float>(std::sin(i * 0.05));
  for (size_t i = FramesFor(0.1); i < raw.size(); ++i) raw[i] = 1e-6f;
  const Signal s = FinishOneShot(raw, {.peakDb = -6.0});
  EXPECT_EQ(s.samples.front(), 0.0f);
  EXPECT_EQ(s.samples.back(), 0.0f);
  EXPECT_NEAR(Peak(s.samples), DbToGain(-6.0), 1e-6);
  EXPECT_LT(s.Seconds(), 0.25);  // the silent tail is gone
}

TEST(SynthSignal, LoopProcessingKeepsTheSeam) {
  // A constant loop through a slow low-pass: run once from rest, the filter's warm-up puts a
  // step at the join; run as a loop that has always been playing, there is none.
  Mono once(4000, 1.0f), circular(4000, 1.0f);
  Biquad a = Biquad::LowPass(50.0), b = Biquad::LowPass(50.0);
  for (float& x : once) x = a.Process(x);
  ProcessCircular(circular, [&](float x) { return b.Process(x); });
  EXPECT_GT(std::fabs(once.back() - once.front()), 0.1f);
  EXPECT_LT(std::fabs(circular.back() - circular.front()), 1e-4f);

  // Finishing keeps the length (the loop's period) and takes out the offset.
  Mono offsetSine(4410);
  for (size_t i = 0; i < offsetSine.size(); ++i) {
    offsetSine[i] = 0.3f + 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 10.0 * i / 4410.0));
  }
  const Signal loop = FinishLoop(offsetSine, -1.0);
  EXPECT_EQ(loop.Frames(), offsetSine.size());
  EXPECT_NEAR(Mean(loop.samples), 0.0, 1e-6);
  EXPECT_NEAR(Peak(loop.samples), DbToGain(-1.0), 1e-6);
}

TEST(SynthWav, RoundTripsAndReportsAnUnwritablePath) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("panflip_synth_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const Signal stereo{.channels = 2, .samples = {0.0f, 0.5f, -0.5f, 0.25f, 0.999f, -1.0f}};
  std::string error;
  ASSERT_TRUE(WriteWav(dir / "round.wav", stereo, error)) << error;
  WavData back;
  ASSERT_TRUE(ReadWav(dir / "round.wav", back, error)) << error;
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.sampleRate, kSampleRate);
  EXPECT_EQ(back.samples, ToPcm16(stereo));

  // Ogg Vorbis is lossy but close, and the same bytes every time.
  Signal tone{.channels = 2};
  for (int i = 0; i < kSampleRate; ++i) {
    const float x = 0.5f * static_cast<float>(std::sin(i * 0.05));
    tone.samples.insert(tone.samples.end(), {x, -x});
  }
  ASSERT_TRUE(WriteOgg(dir / "a.ogg", tone, error)) << error;
  ASSERT_TRUE(WriteOgg(dir / "b.ogg", tone, error)) << error;
  EXPECT_EQ(ReadBytes(dir / "a.ogg"), ReadBytes(dir / "b.ogg"));
  ASSERT_TRUE(ReadWav(dir / "a.ogg", back, error)) << error;
  ASSERT_EQ(back.Frames(), static_cast<size_t>(kSampleRate));
  EXPECT_NEAR(back.samples[2000] / 32767.0, tone.samples[2000], 0.02);

  const std::filesystem::path missing = dir / "no-such-folder" / "x.wav";
  EXPECT_FALSE(WriteWav(missing, stereo, error));
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  EXPECT_FALSE(ReadWav(missing, back, error));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace synth
