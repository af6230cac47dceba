#pragma once
// A map of the real content played through a toss, frame by frame, again and again. Each round
// is a fresh level (a LevelSim of the built content): the level card closes, the hand brings the
// piece, and the plan's presses follow at their times. The frames from the first press (the
// hand lets go) to 3 s after the last press ends, or to the win, are the toss; the frames before
// it and the set-up of each new level are not part of any figure.

#include <functional>
#include <memory>
#include <string>

#include "sim/PlayPlan.h"
#include "sim/LevelSim.h"

namespace bench {

// The built content folder of this build.
const std::string& ContentDir();

// The map with the most bodies among the built content's maps once a level is set up (ties: the
// higher number), decided once per process. PANFLIP_BENCH_MAP=<id> picks one instead.
int BusiestMap();

// The map whose toss keeps the most contacts touching (the mean over the toss's frames; ties:
// the higher number): the physics' heaviest work, which bodies alone do not show. Decided once
// per process by playing one toss of every map; PANFLIP_BENCH_MAP=<id> picks one instead.
int MostContactsMap();

// The stored winning plan of `mapId` (tests/data/solutions/<id>.plan) when there is one, else
// the common opening: let go at 2.5 s, toss at 4.35 s.
sim::LevelPlan TossPlan(int mapId);

class TossLoop {
 public:
  struct Def {
    int mapId = 0;
    sim::LevelPlan plan;
    // Called on every new level right after its LevelSim is made, before the level loads (to
    // attach a renderer).
    std::function<void(sim::LevelSim&)> onNewLevel;
    // Called on every new level once it is loaded and its card closed, before its first frame.
    std::function<void(sim::LevelSim&)> onLevelReady;
  };

  explicit TossLoop(Def def);
  ~TossLoop();
  TossLoop(const TossLoop&) = delete;
  TossLoop& operator=(const TossLoop&) = delete;

  // Runs the next frame of the toss and returns how long it took, in wall seconds. A new round
  // is set up first when the last one is over.
  double TimedFrame();
  // The next frame of the toss, untimed.
  void Frame();

  // Why the level could not be set up; empty when it runs. A loop in error runs no frames.
  const std::string& error() const { return error_; }
  // The current round's toss is over (won, or 3 s past the last press): the next frame starts a
  // new round.
  bool roundOver() const;
  // A frame of the toss is running (not the set-up of a round): for hooks inside the frame.
  bool inTossFrame() const { return inTossFrame_; }
  sim::LevelSim& sim() { return *sim_; }
  // Over every round so far: toss frames run, physics steps they took, rounds played and won.
  long frames() const { return frames_; }
  long physicsSteps() const { return steps_; }
  int rounds() const { return rounds_; }
  int wins() const { return wins_; }

 private:
  void NewRound();
  // Presses and releases due at the current frame.
  void Input();

  Def def_;
  std::unique_ptr<sim::LevelSim> sim_;
  long frame_ = 0;      // frames since the level card closed
  long tossStart_ = 0;  // frame of the first press
  long tossEnd_ = 0;
  size_t nextPress_ = 0;
  long releaseAt_ = -1;
  long frames_ = 0, steps_ = 0;
  int rounds_ = 0, wins_ = 0;
  bool inTossFrame_ = false;
  std::string error_;
};

}  // namespace bench
