#pragma once
// How a run ended: its exit code, decided by the first failure said at the end of the run, or by
// an outcome that stands whatever else failed (a replay that parted from its recording, a stop
// signal).

#include <string>

#include "app/ExitCode.h"

namespace app {

class RunEnd {
 public:
  // Says `message` on stderr and in the log; the first failure decides the code.
  void Fail(ExitCode code, const std::string& message);
  // The code, whatever failed before or fails after.
  void Decide(ExitCode code) { code_ = code; }

  ExitCode code() const { return code_; }

 private:
  ExitCode code_ = ExitCode::Ok;
};

}  // namespace app
