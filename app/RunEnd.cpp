#include "app/RunEnd.h"

#include <iostream>

#include "engine/core/Log.h"

namespace app {

void RunEnd::Fail(ExitCode code, const std::string& message) {
  std::cerr << message << "\n";
  engine::Log::Error(message);
  if (code_ == ExitCode::Ok) code_ = code;
}

}  // namespace app
