#pragma once
// A player's inputs for one level, as the level tools, the tests and the game's solution runs
// write and play them: presses of the finger at fixed times after the level card closed. Playing
// a plan is deterministic: the same plan on the same content and seed gives the same result,
// frame for frame, in the headless simulation and in the running game alike (PlanCursor).
//
// Text form, one item a line ("#" starts a comment):
//   map 8                  the map the plan is for (optional; before the presses)
//   press 2.50 0.30        down 2.5 s after the start, held 0.3 s
// Times are rounded to whole frames of the 60 fps game when played. Every press ends within
// kMaxSeconds of the start; ToText writes times so that Parse reads back the same numbers.

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct PlanPress {
  double at = 0;    // seconds after the level card closed
  double hold = 0;  // seconds held; at least one frame
  bool operator==(const PlanPress&) const = default;
};

struct LevelPlan {
  // The longest a plan plays: ten minutes after the card closed, where a level is won or lost
  // within a minute (and a frame count of it stays far inside a long).
  static constexpr double kMaxSeconds = 600;

  int mapId = 0;  // 0: not said
  std::vector<PlanPress> presses;

  std::string ToText() const;
  // nullopt with `error` set ("line N: reason") on a malformed line or presses out of order.
  static std::optional<LevelPlan> Parse(const std::string& text, std::string* error = nullptr);
  // Parse of a file; the error then starts with the file name.
  static std::optional<LevelPlan> Load(const std::string& file, std::string* error = nullptr);
};

// Walks a plan frame by frame. Frames count from the first frame of play (0, the frame after the
// level card closed); a press goes down on frame round(at × fps) and up `hold` later, never in
// the frame it went down. Everything that plays a plan steps through one of these, so that the
// simulation and the game press on the same frames.
class PlanCursor {
 public:
  static constexpr double kFps = 60;
  // How long a tossed piece gets to land, roll and come to rest after the last press.
  static constexpr double kSettleSeconds = 20;

  explicit PlanCursor(const LevelPlan& plan) : plan_(&plan) {}

  struct Finger {
    bool release = false;  // lift the finger before this frame
    bool press = false;    // put it down before this frame (after a release of the same frame)
  };
  // What the finger does before frame `frame` runs. Call once per frame, in order from 0.
  Finger Before(long frame);
  bool holding() const { return releaseAt_ >= 0; }

  // The frame count after which a plan that has not won has lost: `limitSeconds` after the
  // start, or with 0 the settle time after the last press ends.
  long LimitFrames(double limitSeconds = 0) const;

  static long FrameOf(double seconds);

 private:
  const LevelPlan* plan_;
  size_t next_ = 0;
  long releaseAt_ = -1;
};

}  // namespace sim
