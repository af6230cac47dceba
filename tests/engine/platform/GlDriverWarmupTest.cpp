#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GlDriverWarmup.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/XServer.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;

bool DriverLoaded() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/")) *static_cast<bool*>(out) = true;
        return 0;
      },
      &found);
  return found;
}

// Mesa keeps a little memory from each X connection its GLX has served, reachable from its own
// globals. Unloaded, those globals are gone and the leak checker of sanitizer builds reports the
// memory at exit; the test keeps the GL libraries loaded to the end of the process instead, as
// the game does (SDL holds them while its window lives).
void KeepGlLoaded() {
  std::vector<std::string> gl;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "/dri/") || std::strstr(name, "libGL") || std::strstr(name, "libLLVM") ||
                     std::strstr(name, "libglapi") || std::strstr(name, "libgallium")))
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &gl);
  for (const std::string& name : gl) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

// The warm-up runs only where SDL's X11 driver will open the GL window; where it runs and finds
// no X server, it ends at once with nothing loaded.
TEST(GlDriverWarmup, StartsOnlyForX11AndEndsQuietlyWithoutAServer) {
  struct Case {
    std::optional<std::string> display, videoDriver;
    bool starts;
  };
  for (const Case& c : {Case{std::nullopt, std::nullopt, false}, Case{"", std::nullopt, false},
                        Case{":1", "wayland", false}, Case{":1", "offscreen", false},
                        Case{":65000", std::nullopt, true}, Case{":65000", "x11", true}}) {
    SCOPED_TRACE(c.display.value_or("(unset)") + " " + c.videoDriver.value_or("(unset)"));
    const ScopedEnv display("DISPLAY", c.display);
    const ScopedEnv driver("SDL_VIDEODRIVER", c.videoDriver);
    std::unique_ptr<GlDriverWarmup> warmup = GlDriverWarmup::Start();
    EXPECT_EQ(warmup != nullptr, c.starts);
    if (warmup) warmup->Wait();
  }
  EXPECT_FALSE(DriverLoaded());
}

// With a server, the driver is in the process once the warm-up is done, although the warm-up's
// own connection (which loaded it) has closed.
TEST(GlDriverWarmup, KeepsTheDriverLoadedAfterItsConnectionCloses) {
  const testing_support::XServer server;
  if (!server.ready()) GTEST_SKIP() << "no Xvfb";
  const ScopedEnv display("DISPLAY", server.display());
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  std::unique_ptr<GlDriverWarmup> warmup = GlDriverWarmup::Start();
  ASSERT_NE(warmup, nullptr);
  warmup->Wait();
  EXPECT_TRUE(DriverLoaded());
  KeepGlLoaded();
}

}  // namespace
}  // namespace engine
