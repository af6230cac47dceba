#pragma once
// Records the session into a file for --replay (ReplayFile.h has the format), beside whatever
// else the run does: interactive play, a script, a solution run, the boot alone.
//   panflip --record /tmp/session.replay
//   panflip --headless --script toss.txt --save-dir /tmp/pf --record /tmp/session.replay
//
// The recording starts with what the replay needs to start the same way: the game and content
// versions, seed, frame rate, clock (from a whole second), canvas, ad settings, the developer
// options and the save files as the boot will find them. The run keeps its canvas (no resizing,
// no fullscreen) and shows no first-play tutorial. The file is written as the run goes and
// flushed every frame (ReplayWriter.h); a recording that could not be written completely fails
// the run at its end.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/ReplayFile.h"
#include "app/ReplayWriter.h"
#include "app/SessionMode.h"

namespace app {

class RecordMode final : public SessionMode {
 public:
  std::optional<ExitCode> Prepare(RunStart& start) override;
  std::optional<ExitCode> Attach(RunContext& run) override;
  void Finish(RunContext& run, RunEnd& end) override;

 private:
  // The recording's header, once the window (and so the canvas) exists.
  ReplayHeader Header(const RunContext& run);

  uint64_t content_ = 0;           // the content version
  std::vector<ReplaySave> saves_;  // the save folder as the boot will find it
  ReplayWriter writer_;
};

}  // namespace app
