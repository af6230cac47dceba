// The level's camera rig: framing, the view test with its 5-unit margin against the view of the
// end of the last frame, the background colour and the parallax layers.

#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "game/level/CamColor.h"
#include "game/level/ParallaxBackground.h"
#include "tests/game/level/LevelFixture.h"

namespace game::level_testing {
namespace {

class CameraControlTest : public LevelFixture {
 protected:
  CameraControlTest() {
    // The view test works on the view stored at the end of a frame, so one frame has to run after
    // loading before the tests can ask about visibility.
    run().LoadLevel();
    run().Step();
  }
  CameraControl& cams() { return *CameraControl::Inst; }
  // The box of size 10 is centred on the point and so reaches 5 units to each side, which gives
  // the margin.
  bool Visible(engine::Vec2 p) {
    return cams().Check_WoldPointIsVisableInMainCamera_ByBonds(engine::Vec3{p, 0}, {10, 10, 10});
  }
};

TEST_F(CameraControlTest, APointWithinFiveUnitsOfTheViewCountsAsVisible) {
  engine::Camera& cam = *cams().Cam;
  const engine::Vec2 c = cam.transform().position().xy();
  // The orthographic size is half the height of the view; multiplied by the aspect ratio it gives
  // half the width.
  const float halfHeight = cam.orthographicSize();
  const float halfWidth = halfHeight * cam.aspect();
  struct Case {
    engine::Vec2 offset;
    bool visible;
  };
  // The offsets of 4.9 and 5.1 lie just inside and just outside the margin. The last case is about
  // 6.9 units from the corner of the view and still counts, because each axis is compared on its
  // own and not the distance.
  const Case cases[] = {
      {{0, 0}, true},
      {{halfWidth + 4.9f, 0}, true},
      {{halfWidth + 5.1f, 0}, false},
      {{-halfWidth - 4.9f, 0}, true},
      {{-halfWidth - 5.1f, 0}, false},
      {{0, halfHeight + 4.9f}, true},
      {{0, -halfHeight - 5.1f}, false},
      {{halfWidth + 4.9f, halfHeight + 4.9f}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.offset.x) + ", " + std::to_string(k.offset.y));
    EXPECT_EQ(Visible(c + k.offset), k.visible);
  }
}

TEST_F(CameraControlTest, TheTestUsesTheViewAsItWasAtTheEndOfTheLastFrame) {
  const engine::Vec2 far{200, 20};
  EXPECT_FALSE(Visible(far));
  // The camera moves at once, but the stored view is still the old one, so the point stays
  // invisible until a frame has ended.
  cams().UpdataCamInfo({200, 20, -10}, 30);
  EXPECT_FALSE(Visible(far));
  run().Step();
  EXPECT_TRUE(Visible(far));
  // This point is 210 units left of the new centre, which shows that the old view was replaced and
  // not extended.
  EXPECT_FALSE(Visible({-10, 20}));
}

TEST_F(CameraControlTest, TheShowCameraTakesSixTenthsOfTheSize) {
  // A size of 20 becomes 20 * 0.6 = 12, while the position is taken over unchanged.
  cams().UpdataShowCamInfo({1, 2, -10}, 20);
  EXPECT_EQ(cams().ShowCam->transform().position(), (engine::Vec3{1, 2, -10}));
  EXPECT_FLOAT_EQ(cams().ShowCam->orthographicSize(), 12);
}

TEST_F(CameraControlTest, ChangingTheBackgroundColourRepaintsTheCameraAtOnce) {
  engine::Camera& cam = *cams().Cam;
  // CamColor has to sit on the camera's own object, or the colour checks below would have nothing
  // to repaint it.
  ASSERT_NE(cam.gameObject().GetComponent<CamColor>(), nullptr);
  PlayerModel& player = *DataContral::Player;
  EXPECT_EQ(cam.backgroundColor(), player.CurrentColor());
  // No frame is stepped before the check, so the repaint must happen within this call and can't
  // wait for an update.
  player.SetColor(3);
  EXPECT_EQ(cam.backgroundColor(), player.BackColorList.at(3));
}

TEST_F(CameraControlTest, BackgroundLayersFollowTheirShareOfTheCamerasMovement) {
  std::vector<ParallaxBackground*> layers;
  for (const auto& root : run().engine().roots()) root->GetComponentsInChildren(layers);
  ASSERT_EQ(layers.size(), 3u);
  std::vector<engine::Vec3> before;
  for (ParallaxBackground* layer : layers) before.push_back(layer->transform().position());
  // The starting positions are read after the fixture's first frame, so the differences below hold
  // this one movement and nothing from the level's start.
  const engine::Vec3 from = cams().Cam->transform().position();
  // The camera goes 4 to the right and 2 down. A layer with a followWeight.x of 0.5, for example,
  // would have to move 2 to the right.
  cams().UpdataCamInfo(from + engine::Vec3{4, -2, 0}, 30);
  run().Step();
  for (size_t i = 0; i < layers.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::Vec3 moved = layers[i]->transform().position() - before[i];
    EXPECT_NEAR(moved.x, 4 * layers[i]->followWeight.x, 1e-4f);
    EXPECT_NEAR(moved.y, -2 * layers[i]->followWeight.y, 1e-4f);
    // Layers follow in x and y only; their depth must not change.
    EXPECT_FLOAT_EQ(moved.z, 0);
  }
}

}  // namespace
}  // namespace game::level_testing
