/*
 * Gives each test a fresh engine while a suite shares one platform, one renderer and one temporary
 * content folder. The suite setup writes the SVG sprites, then creates the platform and the
 * renderer on top of it; the fixture's constructor points a new engine at the folder and hands the
 * renderer to its render system. A test then places a camera and objects, calls Frame() for an
 * image, and checks pixels with PixelNear at positions from Px and Py. Everything is torn down in
 * the reverse order.
 */
#pragma once
// An engine per test drawing through one offscreen window of 60 × 120 pixels shared by the
// suite, with a content folder of plain test sprites:
//   Sprite/white - a 100 × 100 white square (1 × 1 world unit at 100 pixels per unit);
//   Sprite/quad  - 200 × 200 in quadrants: red top-left, green top-right, blue bottom-left,
//                  white bottom-right;
//   Sprite/halves - 200 × 20, red left half, blue right half (a strip texture).
// A camera of size 5 at the origin maps world (0, 0) to pixel (30, 60), 12 pixels per unit.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderSystem.h"
#include "engine/scene/SceneComponents.h"
#include "engine/scene/SpriteRenderer.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace scene_testing {

inline constexpr engine::Rgba8 kRed{255, 0, 0, 255};
inline constexpr engine::Rgba8 kGreen{0, 255, 0, 255};
inline constexpr engine::Rgba8 kBlue{0, 0, 255, 255};
inline constexpr engine::Rgba8 kWhite{255, 255, 255, 255};
inline constexpr engine::Rgba8 kBlack{0, 0, 0, 255};
// Equals 0x808080, the default background of MakeCamera, so a pixel that nothing covers compares
// equal to it.
inline constexpr engine::Rgba8 kGrey{128, 128, 128, 255};

// Passes when the colour distance is at most the tolerance, limit included. Returning an
// AssertionResult lets EXPECT_TRUE print the position and both colours on a mismatch; the int
// casts keep byte-sized channels from being streamed as characters.
inline ::testing::AssertionResult PixelNear(const engine::Image& image, int x, int y, engine::Rgba8 expected,
                                            int tolerance = 8) {
  const engine::Rgba8 got = image.At(x, y);
  if (got.Distance(expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g)
                                       << "," << int(got.b) << "," << int(got.a) << ", expected " << int(expected.r)
                                       << "," << int(expected.g) << "," << int(expected.b) << "," << int(expected.a);
}

// The static members belong to this class, so suites derived from it in one test program use the
// same three variables in turn. Each suite has to leave them empty for the next.
class SceneRenderTest : public ::testing::Test {
 protected:
  // With a camera of size 5 the height covers 10 units, so 120 / 10 = 12 pixels per unit, and the
  // width shows 60 / 12 = 5 units. Only x from -2.5 to 2.5 is visible, against y from -5 to 5.
  static constexpr int kWidth = 60, kHeight = 120;

  static void SetUpTestSuite() {
    content_ = new testing_support::TempDir();
    const auto sprites = content_->path() / "Sprite";
    std::filesystem::create_directories(sprites);
    testing_support::WriteFile(sprites / "white.svg",
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                               R"(<rect width="100" height="100" fill="#ffffff"/></svg>)");
    // SVG's y axis points down, so the rectangles at y = 0 form the top half of the sprite.
    testing_support::WriteFile(sprites / "quad.svg",
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">)"
                               R"(<rect x="0" y="0" width="100" height="100" fill="#ff0000"/>)"
                               R"(<rect x="100" y="0" width="100" height="100" fill="#00ff00"/>)"
                               R"(<rect x="0" y="100" width="100" height="100" fill="#0000ff"/>)"
                               R"(<rect x="100" y="100" width="100" height="100" fill="#ffffff"/></svg>)");
    testing_support::WriteFile(sprites / "halves.svg",
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="20">)"
                               R"(<rect x="0" y="0" width="100" height="20" fill="#ff0000"/>)"
                               R"(<rect x="100" y="0" width="100" height="20" fill="#0000ff"/></svg>)");
    platform_ = engine::Platform::Create({.mode = engine::RunMode::Offscreen, .width = kWidth, .height = kHeight});
    // A failed ASSERT returns from this function, so the null platform is not dereferenced on the
    // next line.
    ASSERT_NE(platform_, nullptr);
    renderer_ = engine::Renderer::Create(*platform_);
    ASSERT_NE(renderer_, nullptr);
  }
  static void TearDownTestSuite() {
    // The renderer was created from the platform and so goes first. The folder is a raw pointer,
    // deleted by hand.
    renderer_.reset();
    platform_.reset();
    delete content_;
    content_ = nullptr;
  }

  // Runs before each test, after the suite setup has filled content_ and renderer_. The seed is
  // the same for every test.
  SceneRenderTest() {
    auto clock = std::make_unique<engine::ManualClock>();
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineDef{.clock = std::move(clock), .seed = 1, .contentDir = content_->str()});
    engine::RegisterSceneComponents(engine_->registry());
    system().SetRenderer(renderer_.get());
  }
  ~SceneRenderTest() override {
    // Objects first, so that the render targets they own go back to the shared renderer.
    engine_->DestroySceneObjects();
    // The renderer outlives this engine and serves the next test, so the system lets go of it
    // before the engine is destroyed.
    system().SetRenderer(nullptr);
    engine_.reset();
  }

  engine::RenderSystem& system() { return engine_->Subsystem<engine::RenderSystem>(); }
  engine::Renderer& renderer() { return *renderer_; }

  // The position is local to the parent, or to the world without one. At z = -10 the camera stands
  // away from the plane z = 0 where MakeSprite puts its sprites.
  engine::Camera* MakeCamera(const std::string& name, engine::Vec2 position, float size,
                             engine::Color background = engine::Color::FromHex(0x808080), engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform().SetLocalPosition({position.x, position.y, -10});
    return object->AddComponent<engine::Camera>(engine::CameraDef{.orthographicSize = size, .backgroundColor = background});
  }

  engine::SpriteRenderer* MakeSprite(const std::string& name, engine::Vec2 position, engine::SpriteRendererDef def,
                                     engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform().SetLocalPosition({position.x, position.y, 0});
    return object->AddComponent<engine::SpriteRenderer>(std::move(def));
  }

  // World → pixel of the window for the standard camera (size 5 at the origin).
  static int Px(float worldX) { return int(30 + worldX * 12); }
  // Image rows grow downwards while world y grows upwards, hence the minus. The cast drops the
  // fraction: 0.7 gives 60 - 8.4 = 51.6, which is row 51.
  static int Py(float worldY) { return int(60 - worldY * 12); }

  // Draws straight through the render system, without running Engine::Frame.
  engine::Image Frame() { return system().RenderFrameToImage(); }

  static inline testing_support::TempDir* content_ = nullptr;
  static inline std::unique_ptr<engine::Platform> platform_;
  static inline std::unique_ptr<engine::Renderer> renderer_;
  // Not static: googletest builds a new fixture object for each test, and the engine lives as long
  // as that object.
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace scene_testing
