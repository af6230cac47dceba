#pragma once
// What a recording and a replay share (RecordMode.h, ReplayMode.h): a ReplaySession that sees
// every frame of the run, from before the first to after the last.

#include <memory>
#include <optional>

#include "app/ReplaySession.h"
#include "app/RunMode.h"

namespace app {

class SessionMode : public RunMode {
 public:
  std::optional<ExitCode> Begin(RunContext& run) override;
  // The session records the frame, or checks it against the recording; true when a replay is over.
  bool AfterFrame(RunContext& run) override;
  void Detach() override { session_.reset(); }

 protected:
  // From Attach: the session goes into the frame loop before the ad service, which takes the
  // input of frames its card is on screen, and watches the service's endings.
  void Hook(RunContext& run, std::unique_ptr<ReplaySession> session);
  ReplaySession& session() { return *session_; }

 private:
  std::unique_ptr<ReplaySession> session_;
};

}  // namespace app
