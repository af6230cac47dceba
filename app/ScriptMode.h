#pragma once
// A run of scripted input (Script.h), the way the end-to-end tests play the game:
//   panflip --headless --fps 60 --save-dir /tmp/pf --script toss.txt --dump-state out.json
// The script feeds the game frame by frame as a player would and ends the run when it is over
// (or --frames comes first). A script that is not valid refuses the run; a command that fails
// ends it with ScriptFailed and a message naming its line.

#include <optional>

#include "app/RunMode.h"
#include "app/Script.h"

namespace app {

class ScriptMode final : public RunMode {
 public:
  std::optional<ExitCode> Begin(RunContext& run) override;
  bool AfterFrame(RunContext& run) override;
  void Finish(RunContext& run, RunEnd& end) override;

 private:
  std::optional<ScriptRunner> script_;
};

}  // namespace app
