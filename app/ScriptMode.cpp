#include "app/ScriptMode.h"

#include <iostream>
#include <string>

#include "app/GameScriptHost.h"
#include "app/RunEnd.h"

namespace app {

std::optional<ExitCode> ScriptMode::Begin(RunContext& run) {
  std::string error;
  std::optional<Script> parsed = Script::Load(run.options.script, &error);
  if (!parsed) {
    std::cerr << error << "\n";
    return ExitCode::BadInput;
  }
  script_.emplace(std::move(*parsed), MakeScriptHost(run.engine, run.driver, run.record, run.options.fps));
  return std::nullopt;
}

bool ScriptMode::AfterFrame(RunContext&) { return !script_->Step(); }

void ScriptMode::Finish(RunContext&, RunEnd& end) {
  if (script_->failed()) end.Fail(ExitCode::ScriptFailed, script_->error());
}

}  // namespace app
