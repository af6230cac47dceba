#include "app/DesktopSettings.h"
#include "app/ExitCode.h"
#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  app::ConfigureBootProfileFromEnvironment();
  app::ExitCode exitCode = app::ExitCode::Ok;
  const auto options = app::ParseOptions(argc, argv, exitCode);
  if (!options) return app::Code(exitCode);
  return app::Code(app::RunGame(*options));
}
