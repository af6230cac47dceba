#pragma once
// A fresh engine on a manual clock for each test, stepped at 50 frames per second by default
// (one fixed step per frame, which keeps expectations easy to read), from a clean game state.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "game/GameState.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  explicit EngineFixture(double fps = 50, std::string contentDir = PANFLIP_TEST_DATA_DIR) {
    auto clock = std::make_unique<engine::ManualClock>();
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(engine::EngineDef{.clock = std::move(clock), .seed = 1, .contentDir = contentDir});
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, fps, clock_);
    game::ResetGameState();
  }
  // Each test leaves the game's state as it found it; the engine (and its game context) goes
  // right after.
  ~EngineFixture() override { game::ResetGameState(); }

  void Step(int frames = 1) { driver_->Step(frames); }

  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace testing_support
