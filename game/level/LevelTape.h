#pragma once
// What one level did, frame by frame, so that it can be played again exactly: the map, the
// skins worn, each frame's game-time step from the level scene's first frame, the frame the
// level card closed, the frames on which the finger went down or up, and the frame it was won.
// Physics and the level's logic depend only on these (the game is deterministic for the same
// binary and steps), so a fresh level fed the same steps and presses plays the same toss; the
// finish screen's clip is rendered that way in a helper process (ClipShare).
//
// The level scene carries one LevelTape component (added with the level controller); it records
// from its first frame until the level is won.
//
// Text form (one item a line):
//   panflip-level-tape 1
//   map 8
//   time 0x1.8p+3                 game time at the level's load (exact: the steps' rounding
//                                 depends on it)
//   clocks 3 1 0x1p-6 0x1.2p-1   the tick service at the load: its next free-update bucket for
//                                 a listener, the next bucket to run, and its free-update and
//                                 one-second clocks (the level's checks run in that rhythm)
//   skin 0 3                      skin type (BaseSkinType value) and id
//   start 89                      the frame the level card closed
//   won 512                       the frame the level was won (-1: not won)
//   hash 0a40727c6ef272b2         the physics state hash at the end of that frame
//   flips 120 138 300 318         frames on which the finger changed (down, up, down, ...)
//   steps 0.016667 0.016667 ...   each frame's game-time step, seconds

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/config/BaseSkinType.h"

namespace game {

struct LevelTapeData {
  int mapId = 0;
  double loadTime = 0;
  int freeAddIndex = 0;
  int freeRunIndex = 0;
  float freeTime = 0;
  float secondTime = 0;
  std::map<BaseSkinType, int> skins;
  long startFrame = -1;
  long wonFrame = -1;
  // The physics state at the end of the won frame: a replay that matches it played the same toss.
  uint64_t wonHash = 0;
  std::vector<long> fingerFlips;
  std::vector<float> frameSeconds;

  std::string ToText() const;
  // nullopt, with `error` set ("line N: reason"), for text that is not a tape.
  static std::optional<LevelTapeData> Parse(const std::string& text, std::string* error = nullptr);
  // Seconds of game time from the card's close to the win (0 when either is missing).
  double PlaySeconds() const;
};

class LevelTape : public engine::Component {
 public:
  // Tapes longer than this (about 30 minutes at 60 fps) stop recording: no clip of them.
  static constexpr size_t kMaxFrames = 60 * 60 * 30;

  LevelTapeData Data;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  // The whole level from its first frame to the win is on the tape.
  bool Complete() const { return complete_; }

 private:
  bool holding_ = false;
  bool complete_ = false;
  bool overflow_ = false;
};

}  // namespace game
