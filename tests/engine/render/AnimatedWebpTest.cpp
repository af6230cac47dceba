#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AnimatedWebp.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

TEST(AnimatedWebp, FramesAreEncodedAndReadBackWithTheirTiming) {
  AnimatedWebpWriter clip(48, 104, {.quality = 50});
  for (int i = 0; i < 6; ++i) {
    Image frame(48, 104, {230, 200, 160, 255});
    for (int y = 10; y < 30; ++y)
      for (int x = 0; x < 16; ++x) frame.Set(x + i * 5, y, {200, 60, 50, 255});  // a moving strip
    ASSERT_TRUE(clip.AddFrame(frame, i * 42)) << clip.error();
  }
  EXPECT_FALSE(clip.AddFrame(Image(10, 10), 300)) << "a frame of another size";
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(clip.Finish(252, bytes, &error)) << error;
  const auto info = InspectAnimatedWebp(bytes);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->width, 48);
  EXPECT_EQ(info->height, 104);
  EXPECT_EQ(info->frames, 6);
  EXPECT_EQ(info->durationMs, 252);
  EXPECT_FALSE(InspectAnimatedWebp({1, 2, 3}).has_value());
}

TEST(AnimatedWebp, AClipWithoutFramesIsNotWritten) {
  AnimatedWebpWriter clip(8, 8);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(clip.Finish(100, bytes, &error));
  EXPECT_EQ(error, "the clip has no frames");
}

}  // namespace
}  // namespace engine
