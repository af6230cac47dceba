#pragma once
// A recorded session played back instead of taking input (ReplayFile.h has the format,
// ReplaySession.h how it plays):
//   panflip --replay /tmp/session.replay
//   panflip --headless --replay /tmp/session.replay --dump-state /tmp/end.json
//
// The run starts the way the recorded run did, from the file: seed, frame rate, clock, canvas
// size, ad settings, --test-level, --open-panel, --dev and the save files the run found. It never
// touches the player's own save folder: the recorded files are laid out in a scratch folder
// (removed afterwards), or in --save-dir when that is a new or empty folder. The game reads a
// windowless platform that only the recording feeds; in a window, the player's own input may
// only end the replay (Escape, closing the window).
//
// The run ends with the recording, or at the first difference from it (Diverged, which stands
// whatever else fails at the end). A file that is not a valid recording refuses the run
// (BadInput), one made by another game version or with other content too (OtherBuild) unless
// --replay-anyway plays it regardless.

#include <memory>
#include <optional>

#include "app/ReplayFile.h"
#include "app/ReplaySaves.h"
#include "app/SessionMode.h"
#include "engine/platform/Platform.h"

namespace app {

class ReplayMode final : public SessionMode {
 public:
  std::optional<ExitCode> Prepare(RunStart& start) override;
  std::optional<ExitCode> Attach(RunContext& run) override;
  void Finish(RunContext& run, RunEnd& end) override;

 private:
  // All of it outlives the engine, which reads `input_` until it goes.
  std::optional<ReplayFile> replay_;
  ScratchFolder saves_;
  std::unique_ptr<engine::Platform> input_;
};

}  // namespace app
