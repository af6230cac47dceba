/*
 * Tests cameras as geometry and as components: mapping between world, screen and viewport points,
 * deciding which boxes are in view, choosing the main camera, drawing order and reading settings
 * from content. Nothing is drawn here; the last test checks that rendering calls return empty
 * results when there is no renderer. The cameras depend on the screen size held by the render
 * system, so tests that map points or build view planes set it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GeometryUtility.h"
#include "engine/scene/RenderSystem.h"
#include "engine/scene/SceneComponents.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class CameraTest : public testing_support::EngineFixture {
 protected:
  // The size is half the height of the view in world units; the width follows from the screen's
  // aspect. The rotation is in degrees, counter-clockwise.
  Camera* MakeCamera(const std::string& name, Vec3 position, float size, float rotation = 0) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalRotation(rotation);
    return object->AddComponent<Camera>(CameraDef{.orthographicSize = size});
  }
};

void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(CameraTest, WorldAndScreenPointsMapBothWaysForEveryFraming) {
  struct Case {
    const char* name;
    Vec3 position;
    float size;
    Vec2 screen;
    float rotation;
    Vec3 world;           // a world point
    Vec3 expectedScreen;  // where it lands
  };
  const Case cases[] = {
      // The camera's own position is the screen's centre, 10 units in front.
      {"centre", {0, 0, -10}, 5, {1000, 2000}, 0, {0, 0, 0}, {500, 1000, 10}},
      // The top-right corner of the view: half-height 5, half-width 5 × 0.5.
      {"top right", {0, 0, -10}, 5, {1000, 2000}, 0, {2.5f, 5, 0}, {1000, 0, 10}},
      {"moved camera", {12, -3, -10}, 20, {540, 1170}, 0, {12, -23, 0}, {270, 1170, 10}},
      {"wide screen", {0, 0, -10}, 1, {400, 100}, 0, {-4, 1, 2}, {0, 0, 12}},
      // Turned a quarter left, the camera's right is the world's up.
      {"rotated", {0, 0, -10}, 5, {1000, 2000}, 90, {0, 2.5f, 0}, {1000, 1000, 10}},
  };
  // Screen points are in pixels from the top left, and z is the distance in front of the camera.
  // In "wide screen" the half-height is 1 and the aspect 4, so the half-width is 4: the point (-4,
  // 1, 2) lands in the top-left corner at depth 2 + 10 = 12.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderSystem::Get().SetScreenSize(c.screen);
    Camera* camera = MakeCamera("Camera", c.position, c.size, c.rotation);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.expectedScreen);
    ExpectNear(camera->ScreenToWorldPoint(c.expectedScreen), c.world);
    const Vec3 viewport = camera->WorldToViewportPoint(c.world);
    EXPECT_NEAR(viewport.x, c.expectedScreen.x / c.screen.x, 1e-4f);
    // Viewport y runs upward and screen y downward. The top-right case has screen y 0 and
    // therefore viewport y 1.
    EXPECT_NEAR(viewport.y, 1 - c.expectedScreen.y / c.screen.y, 1e-4f);
    ExpectNear(camera->ViewportToWorldPoint(viewport), c.world);
    // Removed so that cameras from earlier cases do not pile up in the scene.
    GameObject::DestroyImmediate(&camera->gameObject());
  }
}

TEST_F(CameraTest, BoxesCountWhenTheyMeetTheViewVolume) {
  // Half-height 5 and half-width 2.5 around (0, 0), seen from z = -10; the near plane is 0.3
  // units in front of the camera.
  RenderSystem::Get().SetScreenSize({1000, 2000});
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, 5);
  // A quarter turn swaps the extents of the view: 5 units each way along world x and 2.5 along
  // world y. That is why x = 4 is visible to this camera and y = 4 is not.
  Camera* turned = MakeCamera("Turned", {0, 0, -10}, 5, 90);
  struct Case {
    const char* name;
    const Camera* camera;
    Bounds box;
    bool visible;
  };
  // A small box reaches 0.1 from its centre. Centred at x = 2.6 it starts at the view's edge of
  // 2.5, while at 2.8 it starts at 2.7 and misses. Centred at z = -9.9 it ends at -9.8, short of
  // the near plane at -9.7.
  const Vec3 ten{10, 10, 10}, small{0.2f, 0.2f, 0.2f};
  const Case cases[] = {
      {"inside", camera, Bounds::FromCenterSize({1, 1, 0}, small), true},
      {"view inside the box", camera, Bounds::FromCenterSize({0, 0, 0}, {100, 100, 100}), true},
      {"across the right edge", camera, Bounds::FromCenterSize({2.6f, 0, 0}, small), true},
      {"just outside", camera, Bounds::FromCenterSize({2.8f, 0, 0}, small), false},
      // A 10-unit box catches a point up to 5 units past an edge, touching included.
      {"point 4.9 right of the view", camera, Bounds::FromCenterSize({7.4f, 0, 0}, ten), true},
      {"point 5 above the view", camera, Bounds::FromCenterSize({0, 10, 0}, ten), true},
      {"point 5.2 left of the view", camera, Bounds::FromCenterSize({-7.7f, 0, 0}, ten), false},
      {"behind the camera", camera, Bounds::FromCenterSize({0, 0, -20}, small), false},
      {"between camera and near plane", camera, Bounds::FromCenterSize({0, 0, -9.9f}, small), false},
      {"beyond the far plane", camera, Bounds::FromCenterSize({0, 0, 991}, small), false},
      {"turned: wide along world x", turned, Bounds::FromCenterSize({4, 0, 0}, small), true},
      {"turned: narrow along world y", turned, Bounds::FromCenterSize({0, 4, 0}, small), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*c.camera);
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.visible);
  }
}

TEST_F(CameraTest, PlanesAreTakenAtTheMomentTheyAreComputed) {
  RenderSystem::Get().SetScreenSize({1000, 2000});
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, 5);
  // The planes are a snapshot in world space with no link back to the camera. They cover x from
  // -2.5 to 2.5, so the box at x = 50 stays outside them after the camera moves there; the caller
  // has to compute them again.
  const auto before = GeometryUtility::CalculateFrustumPlanes(*camera);
  camera->transform().SetLocalPosition({50, 0, -10});
  const Bounds box = Bounds::FromCenterSize({50, 0, 0}, {1, 1, 1});
  EXPECT_FALSE(GeometryUtility::TestPlanesAABB(before, box));
  EXPECT_TRUE(GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*camera), box));
}

TEST_F(CameraTest, MainIsTheMarkedCameraElseTheOneNamedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera("Other", {}, 5);
  // Being the sole camera is not enough: it needs the mark or the name.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* named = MakeCamera("Main Camera", {}, 5);
  EXPECT_EQ(Camera::main(), named);
  Camera* marked = MakeCamera("Show", {}, 5);
  marked->SetIsMain(true);
  EXPECT_EQ(Camera::main(), marked);
  // An inactive object drops its camera from the choice even though the mark is still set, and the
  // named one takes over. Disabling the component below has the same effect.
  marked->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), named);
  named->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The list leaves out the inactive and the disabled camera as well.
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, CamerasDrawInDepthOrder) {
  Camera* late = MakeCamera("Late", {}, 5);
  late->SetDepth(2);
  Camera* early = MakeCamera("Early", {}, 5);
  early->SetDepth(-1);
  // Keeps the default depth, which must fall between -1 and 2. The cameras are made out of depth
  // order, so a list in creation order would fail.
  Camera* middle = MakeCamera("Middle", {}, 5);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{early, middle, late}));
}

TEST_F(CameraTest, ContentSetsEveryFieldAndReportsBadValues) {
  // Without this the content below could not name the "Camera" type.
  RegisterSceneComponents(engine_->registry());
  const nlohmann::json node = nlohmann::json::parse(R"({
    "name": "Main Camera",
    "components": [ { "type": "Camera", "orthographicSize": 20, "background": "#f6e3c4", "depth": 3,
                      "clearFlags": "Nothing", "cullingMask": [0, 7], "nearClipPlane": 1,
                      "farClipPlane": 50, "isMain": true } ],
    "children": [
      { "name": "Bad", "components": [ { "type": "Camera", "orthographicSize": 0, "cullingMask": [40],
                                         "clearFlags": "Skybox" } ] }
    ]
  })");
  Resources& resources = engine_->resources();
  GameObject* object = resources.InstantiateNode(node, "test.json", "", nullptr);
  ASSERT_NE(object, nullptr);
  const Camera* camera = object->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->orthographicSize(), 20);
  EXPECT_EQ(camera->backgroundColor(), Color::FromHex(0xf6e3c4));
  EXPECT_EQ(camera->depth(), 3);
  EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Nothing);
  // Content lists layer numbers, and each becomes one bit: layers 0 and 7 give 1 + 128 = 129.
  EXPECT_EQ(camera->cullingMask(), (1u << 0) | (1u << 7));
  EXPECT_TRUE(camera->SeesLayer(7));
  EXPECT_FALSE(camera->SeesLayer(5));
  EXPECT_EQ(camera->nearClipPlane(), 1);
  EXPECT_EQ(camera->farClipPlane(), 50);
  EXPECT_TRUE(camera->isMain());

  const Camera* bad = object->Find("Bad")->GetComponent<Camera>();
  // A size of 0, a layer beyond the 32 bits of the mask and an unknown word are reported one by
  // one. The component is still made, and each bad field keeps its default.
  EXPECT_EQ(bad->orthographicSize(), CameraDef{}.orthographicSize);
  EXPECT_EQ(bad->cullingMask(), CameraDef{}.cullingMask);
  EXPECT_EQ(bad->clearFlags(), CameraClearFlags::SolidColor);
  std::vector<std::string> where;
  for (const ContentError& e : resources.errors().list()) where.push_back(e.where);
  // The order is that in which the component reads its fields, not that of the JSON, where
  // cullingMask comes before clearFlags.
  EXPECT_EQ(where, (std::vector<std::string>{"/children/0/components/0/orthographicSize",
                                             "/children/0/components/0/clearFlags",
                                             "/children/0/components/0/cullingMask"}));
}

TEST_F(CameraTest, RenderingOnDemandFailsSoftWithoutARenderer) {
  Camera* camera = MakeCamera("Camera", {}, 5);
  EXPECT_TRUE(camera->RenderToImage(40, 80).Empty());
  EXPECT_FALSE(camera->RenderToTexture(40, 80).IsValid());
  EXPECT_FALSE(camera->Render());
  EXPECT_TRUE(camera->Capture().Empty());
  EXPECT_FALSE(camera->CreateTargetTexture(10, 10).IsValid());
  // The failed attempt to create a target leaves no trace: the camera still reports the default
  // screen size and not 10 × 10.
  EXPECT_EQ(camera->pixelSize(), Camera::kDefaultScreenSize);
}

}  // namespace
}  // namespace engine
