#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

TEST(Platform, HeadlessRunsKeepClipboardAndScriptedInputInProcess) {
  std::vector<std::string> opened;
  auto platform = Platform::Create({.mode = RunMode::Headless,
                                    .spawner = [&](const std::vector<std::string>& argv) {
                                      // Element 0 is the program to start, element 1 the address.
                                      // Returning true reports a successful start.
                                      opened.push_back(argv.at(1));
                                      return true;
                                    }});
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->NativeWindow(), nullptr);
  // No size was asked for, so this is the default one.
  EXPECT_EQ(platform->WindowSize(), (Vec2{450, 975}));
  EXPECT_FALSE(platform->IsFullscreen());

  EXPECT_TRUE(platform->SetClipboardText("分享文本 https://example.com"));
  EXPECT_EQ(platform->ClipboardText(), "分享文本 https://example.com");

  InputEvent down;
  down.type = InputEventType::PointerDown;
  down.position = {100, 200};
  platform->InjectEvent(down);
  std::vector<InputEvent> events;
  platform->PollEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEventType::PointerDown);
  EXPECT_EQ(events[0].position, (Vec2{100, 200}));
  // The vector still holds the event from the first poll, so finding it empty shows that polling
  // replaces its contents and that an event is delivered once.
  platform->PollEvents(events);
  EXPECT_TRUE(events.empty());

  EXPECT_TRUE(platform->OpenUrl("https://example.com/privacy"));
  EXPECT_FALSE(platform->OpenUrl("file:///etc/passwd"));
  // The refused file address never reached the spawner.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy"}));
  platform->Vibrate(50);
}

TEST(Platform, OffscreenWindowsHaveTheAskedSizeAndAClipboard) {
  auto platform = Platform::Create({.mode = RunMode::Offscreen, .width = 540, .height = 1170});
  ASSERT_NE(platform, nullptr);
  ASSERT_NE(platform->NativeWindow(), nullptr);
  EXPECT_EQ(platform->WindowSize(), (Vec2{540, 1170}));
  EXPECT_EQ(platform->DrawableSize(), (Vec2{540, 1170}));
  EXPECT_FLOAT_EQ(platform->PixelDensity(), 1);
  EXPECT_TRUE(platform->SetClipboardText("复制"));
  EXPECT_EQ(platform->ClipboardText(), "复制");
  std::vector<InputEvent> events;
  platform->PollEvents(events);  // nothing to report, and nothing may crash
}

// Video starts in the C locale (for the input method) and puts the environment back, set or not:
// the browser and other child processes get the player's locale.
TEST(Platform, StartingVideoLeavesTheLocaleEnvironmentAsItWas) {
  const char* before = std::getenv("LC_ALL");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  for (const char* value : {static_cast<const char*>(nullptr), "de_DE.UTF-8"}) {
    if (value) setenv("LC_ALL", value, 1);
    else unsetenv("LC_ALL");
    {
      auto platform = Platform::Create({.mode = RunMode::Offscreen, .width = 100, .height = 200});
      ASSERT_NE(platform, nullptr);
    }
    const char* after = std::getenv("LC_ALL");
    if (value) {
      ASSERT_NE(after, nullptr);
      EXPECT_STREQ(after, value);
    } else {
      EXPECT_EQ(after, nullptr);
    }
  }
  if (saved) setenv("LC_ALL", saved->c_str(), 1);
  else unsetenv("LC_ALL");
}

}  // namespace
}  // namespace engine
