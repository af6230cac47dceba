#pragma once
// A level of the real game content, headless at 60 frames per second on a manual clock (see
// sim/LevelSim.h): the test suite's content folder, with assertions on the set-up. A LevelRun
// is one whole game process; the fixture keeps one, and a test may build a second to compare
// runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "game/core/GameSupport.h"
#include "game/core/SceneControl.h"
#include "game/model/GameModel.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/ui/badges/RedPointTree.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/AudioControl.h"
#include "game/config/GameConfigurations.h"
#include "game/core/EvtDispatcher.h"
#include "game/level/BaseHand.h"
#include "game/level/CameraControl.h"
#include "game/level/MainGameControl.h"
#include "game/level/Meat.h"
#include "game/level/Pot.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/WorldInfo.h"
#include "sim/LevelSim.h"

namespace game::level_testing {

inline std::shared_ptr<const GameConfigurations> BuiltTables() {
  std::string error;
  std::shared_ptr<const GameConfigurations> tables = sim::BuiltTables(PANFLIP_CONTENT_DIR, &error);
  EXPECT_TRUE(tables) << error;
  return tables;
}

class LevelRun : public sim::LevelSim {
 public:
  LevelRun() : sim::LevelSim({.contentDir = PANFLIP_CONTENT_DIR}) {}

  void StartModels() {
    std::string error;
    ASSERT_TRUE(sim::LevelSim::StartModels(&error)) << error;
  }
  void LoadLevel(LevelType mode = LevelType::Main) {
    std::string error;
    ASSERT_TRUE(sim::LevelSim::LoadLevel(mode, &error)) << error;
  }
};

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture() : run_(std::make_unique<LevelRun>()) {}

  LevelRun& run() { return *run_; }

  std::unique_ptr<LevelRun> run_;
};

}  // namespace game::level_testing
