#include "app/SessionMode.h"

#include "engine/ads/MediationService.h"
#include "engine/core/Engine.h"

namespace app {

void SessionMode::Hook(RunContext& run, std::unique_ptr<ReplaySession> session) {
  session_ = std::move(session);
  session_->Watch(run.engine.Subsystem<engine::MediationService>());
}

std::optional<ExitCode> SessionMode::Begin(RunContext&) {
  session_->Begin();
  return std::nullopt;
}

bool SessionMode::AfterFrame(RunContext&) { return session_->AfterFrame(); }

}  // namespace app
