#include "app/DesktopSettings.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/BootProfile.h"

namespace app {

std::vector<engine::Key> FingerKeys() { return {engine::Key::Space, engine::Key::GamepadPress}; }

std::string DefaultContentFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "panflip";
    if (std::filesystem::is_directory(installed / "Scenes", error)) return installed.string();
  }
  return PANFLIP_CONTENT_DIR;
}

void ConfigureBootProfileFromEnvironment() {
  const char* enabled = std::getenv("PANFLIP_BOOT_PROFILE");
  const char* origin = std::getenv("PANFLIP_BOOT_ORIGIN_NS");
  engine::BootProfile::Configure(enabled && std::strcmp(enabled, "1") == 0, origin ? origin : "");
}

}  // namespace app
