#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GlDriverWarmup.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/XServer.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;

// The file names of the libraries in the process now.
std::vector<std::string> LoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

bool DriverLoaded() {
  const std::vector<std::string> loaded = LoadedLibraries();
  return std::any_of(loaded.begin(), loaded.end(), [](const std::string& name) { return name.find("/dri/") != name.npos; });
}

// Mesa keeps a little memory from each X connection its GLX has served, reachable from its own
// globals. Unloaded, those globals are gone and the leak checker of sanitizer builds reports the
// memory at exit; the test keeps the GL libraries loaded to the end of the process instead, as
// the game does (SDL holds them while its window lives).
void KeepGlLoaded() {
  for (const std::string& name : LoadedLibraries())
    for (const char* gl : {"/dri/", "libGL", "libLLVM", "libglapi", "libgallium"})
      if (name.find(gl) != name.npos) {
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        break;
      }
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
