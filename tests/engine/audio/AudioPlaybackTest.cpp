#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using namespace audiotest;

// Playback timing must be the same whichever game-clocked backend runs it.
struct Backend {
  const char* label;
  AudioMode mode;
  bool clockOnly;
  friend void PrintTo(const Backend& b, std::ostream* os) { *os << b.label; }
};

// The scratch directory belongs to the fixture and the systems are locals of the test bodies, so
// the files outlast the systems that read them.
class AudioPlayback : public testing::TestWithParam<Backend> {
 protected:
  static constexpr double kStep = 0.01;  // seconds per simulated frame

  // The system is built directly in the caller's variable, so returning it by value needs no move.
  AudioSystem Open(int maxVoices = 32) {
    return AudioSystem(AudioDef{.mode = GetParam().mode, .contentDir = dir.path(), .maxVoices = maxVoices,
                                .clockOnly = GetParam().clockOnly});
  }
  std::shared_ptr<const AudioClip> Clip(AudioSystem& audio, const std::string& name, double seconds) {
    WriteSineWav(dir.path() / (name + ".wav"), seconds, 22050, 1);
    auto clip = audio.LoadClip(name);
    // An EXPECT, because ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(clip) << name;
    return clip;
  }
  // Steps until the source stops (or `limit` seconds pass); returns the seconds it played.
  static double PlayOut(AudioSystem& audio, const AudioSource& source, double limit = 5) {
    int steps = 0;
    // The limit keeps a sound that never ends from hanging the test run. The result is a whole
    // number of steps, so it can exceed the true length by up to one step, which is why callers
    // allow kStep.
    while (source.IsPlaying() && steps * kStep < limit) {
      audio.Update(kStep);
      ++steps;
    }
    return steps * kStep;
  }
  static void Run(AudioSystem& audio, double seconds) {
    // Rounds because the quotient can land just under a whole number, and a plain cast would then
    // drop a step.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) audio.Update(kStep);
  }

  ScratchDir dir;
};

TEST_P(AudioPlayback, OneShotEndsAfterItsLengthOverPitch) {
  AudioSystem audio = Open();
  const auto clip = Clip(audio, "tone", 0.4);
  for (float pitch : {1.0f, 2.0f, 0.5f, 1.3f}) {
    SCOPED_TRACE(pitch);
    AudioSource source = audio.CreateSource({.clip = clip, .pitch = pitch});
    // A source that has never been played is not finished. Finished becomes true after a sound has
    // ended, been stopped or been refused.
    EXPECT_FALSE(source.Finished());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.Finished());
    audio.Update(0.1);
    // The position runs in clip seconds: at pitch 2 it moves twice as fast as the game clock.
    EXPECT_NEAR(source.time(), 0.1 * pitch, 0.002);
    const double played = 0.1 + PlayOut(audio, source);
    // At pitch 2 the 0.4 s clip lasts 0.2 s, at 0.5 it lasts 0.8 s. At 1.3 it lasts about 0.308 s,
    // so it ends on the step that reaches 0.31 s, within the tolerance.
    EXPECT_NEAR(played, 0.4 / pitch, kStep + 1e-9);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Finished());
    // The position goes back to exactly zero at the end and does not stay at the clip's length.
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(audio.activeVoices(), 0);
  }
}

TEST_P(AudioPlayback, LoopKeepsPlayingUntilToldOtherwise) {
  AudioSystem audio = Open();
  AudioSource loop = audio.CreateSource({.clip = Clip(audio, "sizzle", 0.25), .loop = true});
  loop.Play();
  Run(audio, 1.37);
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_FALSE(loop.Finished());
  // Five full passes take 1.25 s, which leaves 0.12 s in the sixth.
  EXPECT_NEAR(loop.time(), 0.12, 0.002);  // 1.37 s into a 0.25 s loop

  // Once looping is off, the current pass is the last.
  loop.SetLoop(false);
  const double rest = PlayOut(audio, loop);
  // The pass under way is at 0.12 s of 0.25 s, so 0.13 s remain.
  EXPECT_NEAR(rest, 0.13, kStep + 1e-9);
  EXPECT_TRUE(loop.Finished());
}

TEST_P(AudioPlayback, PauseHoldsThePositionAndResumeContinues) {
  AudioSystem audio = Open();
  AudioSource source = audio.CreateSource({.clip = Clip(audio, "music", 0.5)});
  source.Play();
  Run(audio, 0.2);
  source.Pause();
  EXPECT_TRUE(source.IsPaused());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.Finished());
  EXPECT_EQ(audio.activeVoices(), 0);  // a paused sound gives its voice back
  const double at = source.time();
  EXPECT_NEAR(at, 0.2, 0.002);
  Run(audio, 1.0);
  // Exact equality: a paused position must not drift at all, however long the clock runs.
  EXPECT_EQ(source.time(), at);

  source.Resume();
  EXPECT_TRUE(source.IsPlaying());
  // Paused at 0.2 s of 0.5 s, so 0.3 s are left. The second spent paused does not count.
  EXPECT_NEAR(PlayOut(audio, source), 0.3, kStep + 1e-9);

  // Seeking a paused sound moves where it resumes.
  source.Play();
  source.Pause();
  // Moves to 0.45 s of 0.5 s while paused, which leaves 0.05 s to play after Resume.
  source.Seek(0.45);
  source.Resume();
  EXPECT_NEAR(PlayOut(audio, source), 0.05, kStep + 1e-9);
}

TEST_P(AudioPlayback, PlayRestartsStopEndsSeekJumps) {
  AudioSystem audio = Open();
  const auto clip = Clip(audio, "tone", 0.4);
  AudioSource source = audio.CreateSource({.clip = clip});
  source.Play();
  Run(audio, 0.3);
  source.Play();  // restarts from the beginning
  // The full 0.4 s again. Had Play merely continued from 0.3 s, about 0.1 s would have been left.
  EXPECT_NEAR(PlayOut(audio, source), 0.4, kStep + 1e-9);

  source.Play();
  Run(audio, 0.1);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.Finished());
  EXPECT_EQ(audio.activeVoices(), 0);

  source.Play();
  source.Seek(0.3);
  EXPECT_NEAR(PlayOut(audio, source), 0.1, kStep + 1e-9);
  source.Play();
  source.Seek(9.0);  // past the end of a one-shot: it is over
  // Finished is already true here, without an Update in between.
  EXPECT_TRUE(source.Finished());

  // A different clip stops the sound; the same clip again does not.
  source.Play();
  source.SetClip(clip);
  EXPECT_TRUE(source.IsPlaying());
  // Taking the clip away counts as changing it, so it ends the sound as well.
  source.SetClip(nullptr);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.Finished());
}

TEST_P(AudioPlayback, NothingToPlayFinishesAtOnce) {
  AudioSystem audio = Open();
  AudioSource noClip = audio.CreateSource();
  noClip.Play();
  EXPECT_FALSE(noClip.IsPlaying());
  EXPECT_TRUE(noClip.Finished());

  AudioSource empty = audio.CreateSource({.clip = audio.CreateClip("empty", PcmData{22050, 1, {}})});
  // A clip without samples is still a valid object. It is Play that finds nothing to do and
  // finishes at once.
  ASSERT_TRUE(empty.clip());
  empty.Play();
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_TRUE(empty.Finished());
}

TEST_P(AudioPlayback, VoiceCapCutsTheMostExpendableSound) {
  AudioSystem audio = Open(3);
  ASSERT_EQ(audio.maxVoices(), 3);
  const auto clip = Clip(audio, "tone", 0.4);
  // A lower number means more important, so priority 0 protects the music from being cut.
  AudioSource music = audio.CreateSource({.clip = clip, .loop = true, .priority = 0});
  AudioSource oldest = audio.CreateSource({.clip = clip});
  AudioSource quiet = audio.CreateSource({.clip = clip, .volume = 0.2f});
  AudioSource newest = audio.CreateSource({.clip = clip});
  music.Play();
  oldest.Play();
  // Makes the first two sounds one step older than the later ones, so that age can decide between
  // equals.
  audio.Update(kStep);
  quiet.Play();
  EXPECT_EQ(audio.activeVoices(), 3);

  // All three voices busy: the quietest one-shot goes first, then the oldest; never the music.
  newest.Play();
  EXPECT_TRUE(quiet.Finished());
  EXPECT_TRUE(oldest.IsPlaying());
  // At full volume it no longer differs from the other one-shots in loudness, so the next cut
  // falls on the oldest.
  quiet.SetVolume(1.0f);
  quiet.Play();
  EXPECT_TRUE(oldest.Finished());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(newest.IsPlaying());
  EXPECT_TRUE(quiet.IsPlaying());

  // A sound less important than everything playing is refused rather than cutting them.
  music.Stop();
  AudioSource important = audio.CreateSource({.clip = clip, .priority = 10});
  important.Play();
  AudioSource trivial = audio.CreateSource({.clip = clip, .priority = 200});
  std::vector<AudioSource> held;
  for (int i = 0; i < 2; ++i) {
    // Growing the vector can move a source that is already playing, and it must go on playing
    // after the move.
    held.push_back(audio.CreateSource({.clip = clip, .priority = 10}));
    held.back().Play();
  }
  trivial.Play();
  // A refused sound counts as finished straight away, so code that waits for its end does not wait
  // forever.
  EXPECT_TRUE(trivial.Finished());
  EXPECT_TRUE(important.IsPlaying());
  for (const auto& h : held) EXPECT_TRUE(h.IsPlaying());
}

TEST_P(AudioPlayback, DestroyedSourcesFreeTheirVoices) {
  AudioSystem audio = Open(2);
  const auto clip = Clip(audio, "tone", 0.4);
  {
    AudioSource a = audio.CreateSource({.clip = clip});
    AudioSource b = audio.CreateSource({.clip = clip});
    a.Play();
    b.Play();
    EXPECT_EQ(audio.activeVoices(), 2);
    AudioSource moved = std::move(a);
    EXPECT_FALSE(a.IsValid());  // a moved-from source is detached
    EXPECT_TRUE(moved.IsPlaying());
  }
  // Leaving the block destroyed b and moved, which held the two voices. The detached a had none to
  // give back.
  EXPECT_EQ(audio.activeVoices(), 0);
  AudioSource c = audio.CreateSource({.clip = clip});
  c.Play();
  EXPECT_NEAR(PlayOut(audio, c), 0.4, kStep + 1e-9);
}

TEST_P(AudioPlayback, SuspendedSystemStandsStill) {
  AudioSystem audio = Open();
  AudioSource source = audio.CreateSource({.clip = Clip(audio, "tone", 0.4)});
  source.Play();
  Run(audio, 0.1);
  audio.SetSuspended(true);
  Run(audio, 1.0);
  // Unlike a paused source, one in a suspended system still reports that it is playing. Just its
  // position stands still.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.time(), 0.1, 0.002);
  audio.SetSuspended(false);
  // The suspended second is not made up later: 0.3 s of the 0.4 s clip remain.
  EXPECT_NEAR(PlayOut(audio, source), 0.3, kStep + 1e-9);
}

TEST_P(AudioPlayback, OutOfRangeSettingsAreClamped) {
  AudioSystem audio = Open();
  // Limits apply on creation as well as in the setters below, and no clip is needed for them.
  // Volume is kept within 0 to 1 and priority within 0 to 255.
  AudioSource source = audio.CreateSource({.volume = 3.0f, .pitch = 0.0f, .priority = -4});
  EXPECT_EQ(source.volume(), 1.0f);
  EXPECT_EQ(source.pitch(), AudioSource::kMinPitch);
  EXPECT_EQ(source.priority(), 0);
  source.SetVolume(-1.0f);
  source.SetPitch(100.0f);
  source.SetPriority(1000);
  EXPECT_EQ(source.volume(), 0.0f);
  EXPECT_EQ(source.pitch(), AudioSource::kMaxPitch);
  EXPECT_EQ(source.priority(), 255);
  audio.SetMasterVolume(7.0f);
  EXPECT_EQ(audio.masterVolume(), 1.0f);
}

// The first two entries share Null mode and differ in clockOnly alone, so both settings of that
// flag must give the same timing.
INSTANTIATE_TEST_SUITE_P(Backends, AudioPlayback,
                         testing::Values(Backend{"Mixed", AudioMode::Null, false},
                                         Backend{"ClockOnly", AudioMode::Null, true},
                                         Backend{"Recording", AudioMode::Recording, false}),
                         [](const testing::TestParamInfo<Backend>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine
