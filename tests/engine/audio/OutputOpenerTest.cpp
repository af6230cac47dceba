#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OutputOpener.h"

namespace engine {
namespace {

// Whatever this machine has (a sound device, else the silent mix), the output opened ahead goes
// to the first system made with the same settings, and one with other settings opens its own.
TEST(OutputOpener, TheOutputOpenedAheadGoesOnlyToASystemWithItsSettings) {
  struct Case {
    int aheadVoices, systemVoices;
  };
  OutputOpener opener;
  for (const Case c : {Case{4, 4}, Case{4, 6}}) {
    SCOPED_TRACE(testing::Message() << "ahead " << c.aheadVoices << " voices, system " << c.systemVoices);
    opener.OpenAhead(AudioDef{.mode = AudioMode::Default, .maxVoices = c.aheadVoices});
    EXPECT_TRUE(opener.waiting());
    const AudioSystem audio(AudioDef{.mode = AudioMode::Default, .maxVoices = c.systemVoices}, &opener);
    EXPECT_FALSE(opener.waiting());
    EXPECT_EQ(audio.maxVoices(), c.systemVoices);
  }
  // Only the sound output of the Default mode is opened ahead.
  opener.OpenAhead(AudioDef{.mode = AudioMode::Null});
  EXPECT_FALSE(opener.waiting());
}

}  // namespace
}  // namespace engine
