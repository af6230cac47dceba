#include <gtest/gtest.h>

#include <string>

#include "game/level/LevelTape.h"

namespace game {
namespace {

TEST(LevelTape, ItsTextReadsBackAsTheSameTapeToTheLastBit) {
  LevelTapeData tape;
  tape.mapId = 8;
  tape.loadTime = 12.345678901234567;
  tape.freeAddIndex = 7;
  tape.freeRunIndex = 3;
  tape.freeTime = 0.0133333f;
  tape.secondTime = 0.61f;
  tape.skins = {{BaseSkinType::Meat, 2}, {BaseSkinType::Hand, 5}};
  tape.startFrame = 2;
  tape.wonFrame = 4;
  tape.wonHash = 0x0a40727c6ef272b2ULL;
  tape.fingerFlips = {2, 3};
  tape.frameSeconds = {1.0f / 60, 0.0166667f, 1.0f / 3, 0, 0.0123456789f};
  std::string error;
  const auto read = LevelTapeData::Parse(tape.ToText(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->mapId, 8);
  EXPECT_EQ(read->loadTime, tape.loadTime);
  EXPECT_EQ(read->freeAddIndex, 7);
  EXPECT_EQ(read->freeRunIndex, 3);
  EXPECT_EQ(read->freeTime, tape.freeTime);
  EXPECT_EQ(read->secondTime, tape.secondTime);
  EXPECT_EQ(read->skins, tape.skins);
  EXPECT_EQ(read->startFrame, 2);
  EXPECT_EQ(read->wonFrame, 4);
  EXPECT_EQ(read->wonHash, tape.wonHash);
  EXPECT_EQ(read->fingerFlips, tape.fingerFlips);
  EXPECT_EQ(read->frameSeconds, tape.frameSeconds);
  EXPECT_FLOAT_EQ(static_cast<float>(read->PlaySeconds()), 1.0f / 3 + 0.0123456789f);
}

TEST(LevelTape, ADamagedTapeIsRefusedWithItsLine) {
  const std::string good = "panflip-level-tape 1\nmap 3\ntime 0x1p+0\nstart 0\nwon 1\nflips 0\nsteps 0.1 0.1\n";
  ASSERT_TRUE(LevelTapeData::Parse(good));
  struct Bad {
    std::string text;
    const char* message;
  };
  for (const Bad& b : {Bad{"a clip\n", "line 1: not a level tape (expected \"panflip-level-tape 1\")"},
                       Bad{"panflip-level-tape 1\nmap x\n", "line 2: map needs a map number"},
                       Bad{"panflip-level-tape 1\nmap 3\nsteps 0.1 -2\n", "line 3: a step must be 0 to 1 seconds"},
                       Bad{"panflip-level-tape 1\nmap 3\nflips 5 4\n", "line 3: flips must be growing frames"},
                       Bad{"panflip-level-tape 1\nmap 3\nhash zz\n", "line 3: hash needs 16 hex digits"},
                       Bad{"panflip-level-tape 1\nmap 3\nstart 0\nwon 9\nsteps 0.1\n", "line 5: the win is not on the tape"},
                       Bad{"panflip-level-tape 1\nmap 3\nstart 0\nsteps 0.1\nrm -rf\n", "line 5: unknown item \"rm\""}}) {
    std::string error;
    EXPECT_FALSE(LevelTapeData::Parse(b.text, &error)) << b.text;
    EXPECT_EQ(error, b.message) << b.text;
  }
}

}  // namespace
}  // namespace game
