#include "game/level/LevelScreens.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class CountingScreens final : public LevelScreens {
 public:
  explicit CountingScreens(int& finished) : finished_(finished) {}
  void OpenGamePanel() override {}
  void OpenInfoPanel() override {}
  void OpenFinishPanel() override { ++finished_; }
  void OpenBaconEmptyPanel() override {}
  void OpenSkipPanel() override {}
  void ShowSkipButton() override {}

 private:
  int& finished_;
};

using LevelScreensTest = testing_support::EngineFixture;

TEST_F(LevelScreensTest, InstalledScreensBelongToTheEngineAndNoneIsReportedAtInstall) {
  int finished = 0;
  LevelScreens::Install(std::make_unique<CountingScreens>(finished));
  ASSERT_NE(LevelScreens::Find("finish screen"), nullptr);
  LevelScreens::Find("finish screen")->OpenFinishPanel();
  EXPECT_EQ(finished, 1);

  {
    engine::LogCapture log;
    LevelScreens::Install(nullptr);
    EXPECT_TRUE(log.Contains("level screens: none given; levels will open no screens", engine::LogLevel::Error));
  }
  engine::LogCapture log;
  EXPECT_EQ(LevelScreens::Find("finish screen"), nullptr);
  EXPECT_TRUE(log.Contains("level: no finish screen is connected", engine::LogLevel::Warning));

  // A new engine starts with none: nothing is carried over from the run before.
  LevelScreens::Install(std::make_unique<CountingScreens>(finished));
  driver_.reset();
  engine_.reset();
  auto clock = std::make_unique<engine::ManualClock>();
  engine::Engine next(engine::EngineDef{.clock = std::move(clock), .seed = 1, .contentDir = PANFLIP_TEST_DATA_DIR});
  EXPECT_EQ(LevelScreens::Installed(), nullptr);
}

}  // namespace
}  // namespace game
