#include "app/DesktopSettings.h"
#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  app::ConfigureBootProfileFromEnvironment();
  int exitCode = 0;
  const auto options = app::ParseOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  return app::RunGame(*options);
}
