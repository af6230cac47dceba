/*
 * Checks which addresses the opener accepts, how it hands them to the system's opener program, and
 * what it logs when it refuses or the start fails. Two tests replace the spawner with a lambda, so
 * nothing is launched; the last one starts real processes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

// Level and text must match on the same line; two lines matching one each do not count.
bool Logged(const LogCapture& log, std::string_view part, LogLevel level) {
  for (const auto& line : log.Lines())
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(UrlOpener, OpensOnlyWebAddressesAndPassesThemAsOneArgument) {
  struct Case {
    std::string url;
    bool opened;
  };
  // The case with a NUL gives its length, 20 characters of address plus the NUL and the x, because
  // a string built from the bare literal would end at the NUL and be a valid address.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c#d", true},
      {"https://user@example.com:8443/", true},
      // Shell metacharacters are only characters: the address is one argument, never a command.
      {"https://x; rm -rf /", true},
      {"https://x/$(touch pwned)`id`|&", true},
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"-https://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@/", false},
      {"https://:80/", false},
      {"https:example.com", false},
      {"https://example.com/\nsecond-line", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<std::string>> launched;
    UrlOpener opener([&](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    LogCapture log;
    EXPECT_EQ(opener.Open(c.url), c.opened) << c.url;
    // The static check must agree with what opening really does.
    EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.opened) << c.url;
    if (c.opened) {
      ASSERT_EQ(launched.size(), 1u) << c.url;
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launched.empty()) << c.url;
      EXPECT_TRUE(Logged(log, "OpenUrl refused", LogLevel::Warning)) << c.url;
    }
  }
}

TEST(UrlOpener, ReportsAnOpenerThatDoesNotStart) {
  UrlOpener opener([](const std::vector<std::string>&) { return false; });
  LogCapture log;
  EXPECT_FALSE(opener.Open("https://example.com"));
  EXPECT_TRUE(Logged(log, "could not start xdg-open", LogLevel::Warning));
}

TEST(UrlOpener, SpawnsWithoutAShellAndReportsMissingPrograms) {
  // `true` ignores its arguments; a shell would have run the second one.
  const std::string marker = ::testing::TempDir() + "panflip_spawn_marker";
  // Clears a marker left by an earlier run, which would make the last check fail.
  std::remove(marker.c_str());
  EXPECT_TRUE(UrlOpener::SpawnDetached({"true", "; touch " + marker}));
  LogCapture log;
  EXPECT_FALSE(UrlOpener::SpawnDetached({"panflip-no-such-program"}));
  EXPECT_TRUE(Logged(log, "panflip-no-such-program", LogLevel::Warning));
  EXPECT_FALSE(UrlOpener::SpawnDetached({}));
  // Removing fails when the file does not exist, so a nonzero result means that nobody created it.
  EXPECT_NE(std::remove(marker.c_str()), 0) << "an argument was run as a command";
}

}  // namespace
}  // namespace engine
