#include "app/SolutionRun.h"

#include <cmath>
#include <cstdio>

namespace app {
namespace {

// The card's start button shows after a second; anything much longer means it never will.
constexpr double kCardTimeoutSeconds = 10;
constexpr int kFps = static_cast<int>(sim::PlanCursor::kFps);

}  // namespace

bool IsSolutionFile(const std::string& path) {
  return path.size() > 5 && path.compare(path.size() - 5, 5, ".plan") == 0;
}

SolutionRunner::SolutionRunner(sim::LevelPlan plan, ScriptHost host, double lingerSeconds)
    : plan_(std::move(plan)), host_(std::move(host)), lingerSeconds_(lingerSeconds), cursor_(plan_) {}

bool SolutionRunner::Fail(const std::string& why) {
  failure_ = "the solution for map " + std::to_string(plan_.mapId) + " " + why;
  stage_ = Stage::Over;
  return false;
}

bool SolutionRunner::Step() {
  ++waited_;
  switch (stage_) {
    case Stage::CloseCard:
      if (host_.click("InfoPanel/Root/Close", &why_)) {
        stage_ = Stage::CardUp;
        waited_ = 0;
      } else if (waited_ > std::lround(kCardTimeoutSeconds * kFps)) {
        return Fail("could not start: the level card did not close (" + why_ + ")");
      }
      return true;
    case Stage::CardUp:
      host_.clickUp();
      stage_ = Stage::WaitStart;
      waited_ = 0;
      return true;
    case Stage::WaitStart:
      if (host_.levelValue("started").value_or(0) == 0) {
        if (waited_ > kFps) return Fail("could not start: closing the card did not start the level");
        return true;
      }
      // The card closed on the pointer's release, inside the frame just run, before its physics
      // step: that frame was already the plan's frame 0 (the simulation closes the card just
      // before its frame 0). A press the plan puts on frame 0 goes down a frame late.
      stage_ = Stage::Play;
      if (cursor_.Before(frame_++).press) host_.finger(true);
      [[fallthrough]];
    case Stage::Play: {
      if (host_.levelValue("won").value_or(0) != 0) {
        won_ = true;
        pieces_ = host_.levelValue("released").value_or(0);
        if (cursor_.holding()) host_.finger(false);
        stage_ = lingerSeconds_ > 0 ? Stage::Linger : Stage::Over;
        waited_ = 0;
        return stage_ != Stage::Over;
      }
      if (!host_.levelValue("started")) return Fail("lost its level before the win");
      if (frame_ >= cursor_.LimitFrames()) {
        if (cursor_.holding()) host_.finger(false);
        char when[32];
        std::snprintf(when, sizeof when, "%.2f", static_cast<double>(frame_) / kFps);
        return Fail(std::string("did not win: the level was not won ") + when + " s after the card closed (" +
                    std::to_string(host_.levelValue("released").value_or(0)) + " pieces let go)");
      }
      const sim::PlanCursor::Finger finger = cursor_.Before(frame_++);
      if (finger.release) host_.finger(false);
      if (finger.press) host_.finger(true);
      return true;
    }
    case Stage::Linger:
      if (waited_ >= std::lround(lingerSeconds_ * kFps)) stage_ = Stage::Over;
      return stage_ != Stage::Over;
    case Stage::Over:
      return false;
  }
  return false;
}

std::string SolutionRunner::Summary() const {
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", static_cast<double>(frame_) / kFps);
  return "map " + std::to_string(plan_.mapId) + " won with " + std::to_string(pieces_) +
         (pieces_ == 1 ? " piece, " : " pieces, ") + when + " s after the card closed";
}

}  // namespace app
