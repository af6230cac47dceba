#pragma once
// The UI of a test's engine drawn by the software renderer at half the reference size into a
// render target, for screen tests that look at pixels and save PNGs. One offscreen window and
// renderer serve a whole suite: call Open/Close from SetUpTestSuite/TearDownTestSuite and
// Attach/Detach from each test's constructor and destructor.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace testing_support {

class OffscreenUI {
 public:
  static constexpr int kWidth = 540, kHeight = 1170;

  static void Open() {
    platform_ = engine::Platform::Create({.mode = engine::RunMode::Offscreen, .width = 64, .height = 64});
    ASSERT_NE(platform_, nullptr);
    renderer_ = engine::Renderer::Create(*platform_);
    ASSERT_NE(renderer_, nullptr);
  }
  static void Close() {
    renderer_.reset();
    platform_.reset();
  }
  static void Attach() {
    engine::UISystem::Get().SetScreenSize({kWidth, kHeight});
    engine::UISystem::Get().SetRenderer(renderer_.get());
  }
  static void Detach() { engine::UISystem::Get().SetRenderer(nullptr); }

  // Draws the UI over `clear` and saves the picture as `pngFile`.
  static engine::Image Render(engine::Color clear, const std::string& pngFile) {
    engine::Renderer& r = *renderer_;
    const engine::TextureId target = r.CreateRenderTarget(kWidth, kHeight);
    r.PushTarget(target);
    r.Clear(clear);
    engine::UISystem::Get().Draw(r);
    r.PopTarget();
    engine::Image pixels = r.ReadTarget(target);
    r.ReleaseTexture(target);
    EXPECT_TRUE(engine::ImageFile::SavePng(pixels, pngFile));
    return pixels;
  }

 private:
  static inline std::unique_ptr<engine::Platform> platform_;
  static inline std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace testing_support
