#pragma once
// A session being recorded or played back, inside the running game.
//
// It sits in the frame loop right after the input is polled (construct it after the window
// driver, before anything else that reads input: the ad service takes the input of frames its
// card is on screen), and sees each frame as the game does:
//   - every input event, as the game receives it, and for every press what it landed on
//     (PointerTarget.h);
//   - every advertisement that ends, and how (watched, closed, failed);
//   - every `fps` frames, the physics state hash and the scene.
// Recording writes all of it (ReplayWriter). Playing back feeds each frame the recorded events
// (injected before the frame, so the game receives exactly those and nothing of its own
// platform), ends every advertisement on the frame it ended when recorded (the card ignores its
// own countdown), and compares what it sees with the recording after every frame; the first
// difference ends the run with a message naming the frame and what differs.
//
// Recording and playback observe through the same code at the same points of the frame, so a
// faithful replay sees exactly what was recorded.

#include <cstdint>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "engine/ads/MediationSettings.h"
#include "engine/core/FrameHooks.h"

namespace engine {
class Engine;
class MediationService;
class Platform;
}  // namespace engine

namespace app {

class ReplayWriter;

class ReplaySession final : public engine::FrameHooks {
 public:
  // Records into `writer`, which holds the header already and must outlive the session.
  ReplaySession(engine::Engine& engine, int fps, ReplayWriter& writer);
  // Plays `replay` back (it must outlive the session). `window` is the platform the player
  // looks at: the engine reads its input from elsewhere during a replay, and the session watches
  // it for Escape and for the window being closed, which end the replay. Null: nothing to watch.
  ReplaySession(engine::Engine& engine, const ReplayFile& replay, engine::Platform* window);
  ~ReplaySession() override;
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // The ad service's settings for playing `replay` back: the recorded ones, with the recorded
  // advertisements' outcomes in order (the script's "ad" commands are not replayed). Watch
  // makes the service dictate the endings: a card stays on screen until its recorded ending
  // (or the replayed presses on it) end it.
  static engine::MediationSettings AdSettings(const ReplayFile& replay);

  // Watches the ad service's endings (and dictates them in a replay).
  void Watch(engine::MediationService& ads);

  // Before the first frame: a replay queues that frame's input.
  void Begin();
  // After every frame: records it, or checks it against the recording and queues the next
  // frame's input and advertisement ending. True when the run should stop: the replay is over,
  // it parted from the recording, or the player ended it.
  bool AfterFrame();
  // Recording: writes the end line after the run's last frame. False when the recording could
  // not be written completely.
  bool Finish();

  // Frames run since the session began; during a frame, that frame's number (from 1).
  uint64_t frame() const;
  bool diverged() const { return !divergence_.empty(); }
  // "replay diverged at frame F (game second S): ..." once it has.
  const std::string& divergence() const { return divergence_; }
  bool endedByPlayer() const { return endedByPlayer_; }
  // The physics hashes compared so far.
  int hashesChecked() const { return hashesChecked_; }

  void PollInput() override;

 private:
  ReplaySession(engine::Engine& engine, int fps);

  void QueueFrame(uint64_t frame);
  void WatchWindow();
  bool Check(uint64_t frame, const ReplayHash* observedHash);
  bool Diverge(uint64_t frame, const std::string& what);

  engine::Engine& engine_;
  int fps_;
  uint64_t base_ = 0;  // the engine's frame count when the session began
  engine::MediationService* ads_ = nullptr;

  ReplayWriter* writer_ = nullptr;      // recording
  const ReplayFile* replay_ = nullptr;  // playing back
  engine::Platform* window_ = nullptr;

  // What the current frame brought.
  std::vector<ReplayInput> inputs_;
  std::vector<ReplayAdEnding> endings_;

  // Playback: the next recorded item of each kind.
  size_t nextInput_ = 0, nextEnding_ = 0, nextHash_ = 0;
  std::string divergence_;
  bool endedByPlayer_ = false;
  int hashesChecked_ = 0;
};

}  // namespace app
