#include "engine/platform/GlDriverWarmup.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

// The GL library SDL's X11 driver loads: its default, or the one the user named for it.
const char* GlLibrary() {
  const char* named = std::getenv("SDL_VIDEO_GL_DRIVER");
  return named && *named ? named : "libGL.so.1";
}

// The file names of the libraries in the process now.
std::vector<std::string> LoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  std::sort(names.begin(), names.end());
  return names;
}

// Xlib and GLX entry points, looked up by name: the warm-up needs no headers of either, and a
// machine without them simply has nothing to warm up.
using OpenDisplayFn = void* (*)(const char*);
using DisplayFn = int (*)(void*);
using QueryExtensionsFn = const char* (*)(void*, int);

}  // namespace

std::unique_ptr<GlDriverWarmup> GlDriverWarmup::Start() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!display || !*display || (driver && *driver && std::strcmp(driver, "x11") != 0)) return nullptr;
  // Two threads talk to X at once from here on (each on a connection of its own). Older Xlib
  // needs XInitThreads for that, as the very first Xlib call and before any second thread uses
  // it; Debian's (1.8 and later) makes it when it is loaded. Making it here, before the worker
  // starts, keeps the order right either way; SDL's own later call then does nothing.
  // (Xlib stays loaded with the warm-up, so that what it set up stays too.)
  std::unique_ptr<GlDriverWarmup> warmup(new GlDriverWarmup());
  using InitThreadsFn = int (*)();
  if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
    if (const auto initThreads = reinterpret_cast<InitThreadsFn>(dlsym(x11, "XInitThreads"))) initThreads();
    warmup->held_.push_back(x11);
  }
  warmup->worker_ = std::thread([w = warmup.get()] { w->Run(); });
  return warmup;
}

GlDriverWarmup::GlDriverWarmup() = default;

GlDriverWarmup::~GlDriverWarmup() {
  Wait();
  for (void* library : held_) dlclose(library);
}

void GlDriverWarmup::Wait() {
  if (worker_.joinable()) worker_.join();
}

void GlDriverWarmup::Run() {
  const std::vector<std::string> before = LoadedLibraries();
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
  void* gl = x11 ? dlopen(GlLibrary(), RTLD_LAZY | RTLD_LOCAL) : nullptr;
  if (!gl) {
    if (x11) dlclose(x11);
    return;
  }
  const auto openDisplay = reinterpret_cast<OpenDisplayFn>(dlsym(x11, "XOpenDisplay"));
  const auto defaultScreen = reinterpret_cast<DisplayFn>(dlsym(x11, "XDefaultScreen"));
  const auto closeDisplay = reinterpret_cast<DisplayFn>(dlsym(x11, "XCloseDisplay"));
  const auto queryExtensions = reinterpret_cast<QueryExtensionsFn>(dlsym(gl, "glXQueryExtensionsString"));
  void* display = openDisplay && defaultScreen && closeDisplay && queryExtensions ? openDisplay(nullptr) : nullptr;
  if (!display) {
    dlclose(gl);
    dlclose(x11);
    return;
  }
  // The first GLX question about a screen sets GLX up for it, which loads the screen's driver.
  queryExtensions(display, defaultScreen(display));

  // Everything that came in since (the GL library, its vendor library, the driver and what
  // they need) is held before the connection closes, which may let go of the driver.
  const std::vector<std::string> after = LoadedLibraries();
  for (const std::string& name : after)
    if (!std::binary_search(before.begin(), before.end(), name))
      if (void* library = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD)) held_.push_back(library);
  closeDisplay(display);
  dlclose(gl);
  dlclose(x11);
}

}  // namespace engine
