// A level is a pure function of its content, its seed and the player's input: a fixed map and
// plan give the same physics state, bit for bit, after the same number of frames. Replays and
// the stored solutions rely on it.
//
// The hashes below are what this build computes (Debian's Box2D 2.4.1 on x86-64; Debug and
// Release agree). They change when a listed map, the meat, the pan or the physics change. When
// such a change is intended, check that the rest of the suite (the stored solutions above all)
// still passes and paste the hashes printed in the failure messages.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/PhysicsWorld.h"
#include "sim/PlayPlan.h"
#include "sim/LevelSim.h"

namespace {

struct Case {
  int map;
  int frames;  // after the level card closed
  uint64_t hash;
};

uint64_t HashAfter(int map, int frames) {
  const std::optional<sim::LevelPlan> plan =
      sim::LevelPlan::Load(std::string(PANFLIP_TEST_DATA_DIR) + "/solutions/" + std::to_string(map) + ".plan");
  EXPECT_TRUE(plan) << "map " << map;
  if (!plan) return 0;
  sim::LevelSim run({.contentDir = PANFLIP_CONTENT_DIR});
  const sim::PlanResult r =
      sim::PlayPlan(run, *plan, {.mapId = map, .limitSeconds = frames / sim::LevelSim::kFps});
  EXPECT_TRUE(r.loaded) << r.error;
  EXPECT_FALSE(r.won) << "map " << map << ": the hash should be taken in play, before the win";
  return engine::PhysicsWorld::Of(run.engine()).StateHash();
}

TEST(LevelDeterminism, AFixedMapAndInputGiveAFixedPhysicsState) {
  // Mid-flight or mid-roll, where any drift shows: a plain worktop, a draught, a fan's gust.
  for (const Case& c : {Case{1, 190, 0xf60f1a514aa9c50aull}, Case{9, 210, 0x4aea334775e62d41ull},
                        Case{16, 250, 0x4f91630a292504e0ull}}) {
    const uint64_t hash = HashAfter(c.map, c.frames);
    EXPECT_EQ(HashAfter(c.map, c.frames), hash) << "map " << c.map << ": two runs in one process differ";
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016llxull", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, c.hash) << "map " << c.map << " after " << c.frames << " frames: state hash of this build " << printed;
  }
}

}  // namespace
